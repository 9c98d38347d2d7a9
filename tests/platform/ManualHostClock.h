#ifndef KESTRANE_TESTS_PLATFORM_MANUALHOSTCLOCK_H
#define KESTRANE_TESTS_PLATFORM_MANUALHOSTCLOCK_H

#include <cstdint>

#include "host/HostClock.h"

// A run-loop clock that moves only when the loop waits: waiting jumps it to the deadline.
struct ManualHostClock
{
	uint64_t now = 1000;

	host::SHostClock Clock()
	{
		host::SHostClock c;
		c.now = [](void* self) { return static_cast<ManualHostClock*>(self)->now; };
		c.waitUntil = [](void* self, uint64_t deadline) {
			auto* m = static_cast<ManualHostClock*>(self);
			if (deadline > m->now)
				m->now = deadline;
		};
		c.user = this;
		return c;
	}
};

#endif
