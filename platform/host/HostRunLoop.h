#ifndef PLATFORM_HOST_HOSTRUNLOOP_H
#define PLATFORM_HOST_HOSTRUNLOOP_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host
{

//! The timers of the main run loop (one-shot and repeating, as the phone's timers): each has an
//! absolute deadline in clock nanoseconds. A repeating timer that falls behind skips the firings it
//! missed instead of bursting to catch up. Not thread-safe: the main thread owns it.
class HostRunLoop
{
public:
	typedef void (*TimerFn)(void* user);

	static constexpr int kInvalidTimer = -1;

	//! Adds a timer firing interval nanoseconds after now; a frame timer's firings are counted as
	//! frames. Answers its id, or kInvalidTimer for a null callback or a zero interval on a
	//! repeating timer (it would fire forever within one pass).
	int AddTimer(uint64_t now, uint64_t interval, bool repeats, bool isFrameTimer, TimerFn fn, void* user);

	//! Removes a timer; unknown ids are ignored. Safe from inside a timer's own callback.
	void Invalidate(int id);

	//! Earliest deadline of all timers, or UINT64_MAX when there are none.
	uint64_t NextDeadline() const;

	//! Fires, in deadline order, every timer due at now; one-shots go away before they fire.
	//! Answers how many frame-timer firings happened.
	int FireDue(uint64_t now);

	bool HasTimer(int id) const;
	size_t TimerCount() const { return mTimers.size(); }
	//! Frame-timer firings so far; during a frame timer's callback it already counts that firing.
	int FrameCount() const { return mFrames; }

private:
	struct STimer
	{
		int id;
		uint64_t deadline;
		uint64_t interval;
		bool repeats;
		bool isFrameTimer;
		TimerFn fn;
		void* user;
	};

	std::vector<STimer> mTimers;
	std::vector<int> mFired; //!< the ids fired in a pass, kept between passes for its capacity
	int mNextId = 1;
	int mFrames = 0;
};

} // namespace host

#endif
