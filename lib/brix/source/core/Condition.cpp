#include "brix/Condition.h"

#include <cerrno>
#include <time.h>

#include "brix/Clock.h"
#include "brix/Console.h"

namespace brix {
namespace {

// Nanoseconds stay below one second, or the timed wait refuses the deadline at once.
timespec toTimespec(uint64_t microseconds)
{
	timespec at;
	at.tv_sec = time_t(microseconds / 1000000u);
	at.tv_nsec = long(microseconds % 1000000u) * 1000L;
	return at;
}

// Waits against a clock that is not the system's re-read it this often (real microseconds).
const uint64_t kManualClockPoll = 1000;

} // namespace

Condition::Condition(Mutex& mutex) : Lock(mutex), Waiters(0), Wakeups(0)
{
	pthread_condattr_t attributes;
	pthread_condattr_init(&attributes);
	pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
	pthread_cond_init(&Native, &attributes);
	pthread_condattr_destroy(&attributes);
}

Condition::~Condition()
{
	pthread_cond_destroy(&Native);
}

bool Condition::Wait(unsigned milliseconds)
{
	Clock& clock = Clock::Get();
	const uint64_t deadline = clock.GetMicroseconds() + uint64_t(milliseconds) * 1000u;
	++Waiters;
	bool signalled = false;
	for (;;)
	{
		// A wake-up without a signal (spurious, or another waiter's) goes back to waiting.
		if (Wakeups > 0)
		{
			--Wakeups;
			signalled = true;
			break;
		}
		if (milliseconds == 0)
		{
			pthread_cond_wait(&Native, Lock.GetNative());
			continue;
		}
		if (clock.GetMicroseconds() >= deadline)
			break;
		const uint64_t until =
			clock.IsSystem() ? deadline : Clock::System().GetMicroseconds() + kManualClockPoll;
		const timespec at = toTimespec(until);
		const int result = pthread_cond_timedwait(&Native, Lock.GetNative(), &at);
		if (result != 0 && result != ETIMEDOUT && result != EINTR)
		{
			Console::Print("brix::Condition::Wait: timed wait failed (error %d)\n", result);
			break;
		}
	}
	--Waiters;
	return signalled;
}

void Condition::Signal()
{
	// Counting under the mutex is what lets a waiter tell a signal from a spurious wake-up.
	ScopedLock hold(Lock);
	if (Wakeups >= Waiters)
		return;
	++Wakeups;
	pthread_cond_broadcast(&Native);
}

} // namespace brix
