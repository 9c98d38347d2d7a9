#include "brix/Time.h"

#include <cerrno>

#include <sched.h>
#include <time.h>

#include "brix/Clock.h"

namespace brix {

uint64_t GetMilliseconds()
{
	return Clock::Get().GetMicroseconds() / 1000u;
}

uint64_t GetMicroseconds()
{
	return Clock::Get().GetMicroseconds();
}

uint64_t GetTimeOfDayMilliseconds()
{
	return Clock::Get().GetWallMicroseconds() / 1000u;
}

void Sleep(unsigned milliseconds)
{
	timespec left{time_t(milliseconds / 1000u), long(milliseconds % 1000u) * 1000000L};
	// A signal handler may cut the sleep short; sleep the rest.
	while (nanosleep(&left, &left) != 0 && errno == EINTR)
	{
	}
}

void Yield()
{
	sched_yield();
}

} // namespace brix
