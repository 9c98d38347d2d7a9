#ifndef BRIX_IPHONE_HOSTCLOCKBRIDGE_H
#define BRIX_IPHONE_HOSTCLOCKBRIDGE_H

#include "brix/Clock.h"
#include "host/HostClock.h"

namespace brix
{

//! The host's run-loop clock over the program's installed clock, so frames are paced on the same
//! monotonic time every other clock reads. Waiting sleeps on the system clock; on another clock
//! it yields until that clock reaches the deadline.
host::SHostClock MakeHostClock();

//! The same over a manual clock, where waiting moves the clock to the deadline: a test steps
//! frames without sleeping.
host::SHostClock MakeHostClock(ManualClock& clock);

} // namespace brix

#endif
