#ifndef BRIX_TIME_H
#define BRIX_TIME_H

#include <cstdint>

namespace brix {

//! Milliseconds of the program's clock (brix::Clock): monotonic, so frame times never run
//! backwards when the system time is set.
uint64_t GetMilliseconds();

//! Microseconds of the program's clock.
uint64_t GetMicroseconds();

//! Milliseconds since 1970 (time of day), for callers that need wall time.
uint64_t GetTimeOfDayMilliseconds();

//! Suspends the calling thread for real milliseconds (same as Thread::Sleep).
void Sleep(unsigned milliseconds);

//! Gives up the processor (same as Thread::Yield).
void Yield();

} // namespace brix

#endif
