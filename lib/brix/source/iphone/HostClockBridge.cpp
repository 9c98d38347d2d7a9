/*
 * Adapts brix clocks to the host's callback clock. Each pair of callbacks reads a clock's
 * microseconds as nanoseconds and waits for a nanosecond deadline, and MakeHostClock puts the pair
 * in the record. The manual pair finds its clock through the user pointer; the installed pair
 * looks it up again on each reading.
 */
#include "iphone/HostClockBridge.h"

#include <ctime>

#include "brix/Thread.h"

namespace brix
{
namespace
{

uint64_t InstalledNow(void*)
{
	return Clock::Get().GetMicroseconds() * 1000ull;
}

void InstalledWaitUntil(void*, uint64_t deadline)
{
	for (;;)
	{
		Clock& clock = Clock::Get();
		const uint64_t now = clock.GetMicroseconds() * 1000ull;
		if (now >= deadline)
			return;
		if (!clock.IsSystem())
		{
			Thread::Yield();
			continue;
		}
		const uint64_t left = deadline - now;
		timespec ts{time_t(left / 1000000000ull), long(left % 1000000000ull)};
		// A signal can end the sleep early; the loop then reads the clock again and sleeps the
		// remainder.
		nanosleep(&ts, nullptr);
	}
}

uint64_t ManualNow(void* user)
{
	return static_cast<ManualClock*>(user)->GetMicroseconds() * 1000ull;
}

void ManualWaitUntil(void* user, uint64_t deadline)
{
	ManualClock* clock = static_cast<ManualClock*>(user);
	// Round up, so the clock is never left just short of the deadline.
	const uint64_t target = (deadline + 999ull) / 1000ull;
	// A deadline of 1500 ns gives a target of 2 us; a clock already there or past it is not moved
	// back.
	if (clock->GetMicroseconds() < target)
		clock->SetMicroseconds(target);
}

} // namespace

host::SHostClock MakeHostClock()
{
	host::SHostClock c;
	c.now = &InstalledNow;
	c.waitUntil = &InstalledWaitUntil;
	return c;
}

host::SHostClock MakeHostClock(ManualClock& clock)
{
	host::SHostClock c;
	c.now = &ManualNow;
	c.waitUntil = &ManualWaitUntil;
	// The record keeps only the address, so the clock must outlive it.
	c.user = &clock;
	return c;
}

} // namespace brix
