#include "host/HostRunLoop.h"

#include <cstdio>

namespace host
{

int HostRunLoop::AddTimer(uint64_t now, uint64_t interval, bool repeats, bool isFrameTimer, TimerFn fn, void* user)
{
	if (!fn || (repeats && interval == 0))
	{
		std::fprintf(stderr, "host: refused a timer (interval %llu ns, repeats %d)\n",
					 (unsigned long long)interval, repeats ? 1 : 0);
		return kInvalidTimer;
	}
	STimer t{mNextId++, now + interval, interval, repeats, isFrameTimer, fn, user};
	mTimers.push_back(t);
	return t.id;
}

void HostRunLoop::Invalidate(int id)
{
	for (size_t i = 0; i < mTimers.size(); ++i)
	{
		if (mTimers[i].id == id)
		{
			mTimers.erase(mTimers.begin() + long(i));
			return;
		}
	}
}

bool HostRunLoop::HasTimer(int id) const
{
	for (const STimer& t : mTimers)
		if (t.id == id)
			return true;
	return false;
}

uint64_t HostRunLoop::NextDeadline() const
{
	uint64_t best = UINT64_MAX;
	for (const STimer& t : mTimers)
		if (t.deadline < best)
			best = t.deadline;
	return best;
}

int HostRunLoop::FireDue(uint64_t now)
{
	int frames = 0;
	// Each timer fires at most once per pass; a callback may add or remove timers meanwhile. The
	// list is borrowed from the member so that a pass allocates nothing (a nested pass gets its own).
	std::vector<int> fired;
	fired.swap(mFired);
	fired.clear();
	for (;;)
	{
		int index = -1;
		for (size_t i = 0; i < mTimers.size(); ++i)
		{
			const STimer& t = mTimers[i];
			bool already = false;
			for (int id : fired)
				already = already || id == t.id;
			if (already || t.deadline > now)
				continue;
			if (index < 0 || t.deadline < mTimers[size_t(index)].deadline)
				index = int(i);
		}
		if (index < 0)
		{
			mFired.swap(fired);
			return frames;
		}
		STimer t = mTimers[size_t(index)];
		fired.push_back(t.id);
		if (t.repeats)
		{
			uint64_t next = t.deadline + t.interval;
			if (next <= now)
				next = now + t.interval; // behind: skip the missed firings
			mTimers[size_t(index)].deadline = next;
		}
		else
		{
			mTimers.erase(mTimers.begin() + index);
		}
		if (t.isFrameTimer)
		{
			++frames;
			++mFrames;
		}
		t.fn(t.user);
	}
}

} // namespace host
