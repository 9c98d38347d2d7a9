#include "host/HostClock.h"

#include <cerrno>
#include <ctime>

namespace host
{
namespace
{

uint64_t MonotonicNow(void*)
{
	timespec ts{};
	clock_gettime(CLOCK_MONOTONIC, &ts);
	return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
}

void MonotonicWaitUntil(void*, uint64_t deadline)
{
	timespec ts{};
	ts.tv_sec = time_t(deadline / 1000000000ull);
	ts.tv_nsec = long(deadline % 1000000000ull);
	// A signal interrupts the sleep; keep sleeping to the same absolute deadline.
	while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR)
	{
	}
}

} // namespace

SHostClock SHostClock::Monotonic()
{
	SHostClock c;
	c.now = &MonotonicNow;
	c.waitUntil = &MonotonicWaitUntil;
	return c;
}

} // namespace host
