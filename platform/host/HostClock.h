#ifndef PLATFORM_HOST_HOSTCLOCK_H
#define PLATFORM_HOST_HOSTCLOCK_H

#include <cstdint>

namespace host
{

//! The time source of the host's run loop, in nanoseconds of a monotonic clock. The framework
//! points it at its injectable clock; a test points it at a clock it steps, where waiting until a
//! deadline simply moves that clock to the deadline, so timers fire without real sleeping.
struct SHostClock
{
	uint64_t (*now)(void* user) = nullptr;
	//! Returns once now() has reached the deadline (or at once when it already has).
	void (*waitUntil)(void* user, uint64_t deadline) = nullptr;
	void* user = nullptr;

	//! CLOCK_MONOTONIC with clock_nanosleep.
	static SHostClock Monotonic();
};

} // namespace host

#endif
