#include "brix/Clock.h"

#include <time.h>

namespace brix {
namespace {

uint64_t readMicroseconds(clockid_t id)
{
	timespec now;
	clock_gettime(id, &now);
	return uint64_t(now.tv_sec) * 1000000u + uint64_t(now.tv_nsec) / 1000u;
}

class SystemClock : public Clock
{
public:
	uint64_t GetMicroseconds() override { return readMicroseconds(CLOCK_MONOTONIC); }
	uint64_t GetWallMicroseconds() override { return readMicroseconds(CLOCK_REALTIME); }
	bool IsSystem() const override { return true; }
};

// Never destroyed: threads that live until exit (the read thread) may still read the clock.
SystemClock& systemClock()
{
	static SystemClock* clock = new SystemClock;
	return *clock;
}

// Null means the system clock, so the pointer needs no dynamic initialisation.
std::atomic<Clock*> gInstalled{nullptr};

// 1 January 2001, so manual wall times look like dates and not like 1970.
const uint64_t kManualWallStart = 978307200ull * 1000000ull;

} // namespace

Clock& Clock::Get()
{
	Clock* installed = gInstalled.load(std::memory_order_acquire);
	return installed ? *installed : systemClock();
}

Clock* Clock::Install(Clock* clock)
{
	Clock* previous = gInstalled.exchange(clock, std::memory_order_acq_rel);
	return previous ? previous : &systemClock();
}

Clock& Clock::System()
{
	return systemClock();
}

ManualClock::ManualClock(uint64_t startMilliseconds)
	: Now(startMilliseconds * 1000), StepPerRead(0), WallOffset(kManualWallStart), Reads(0),
	  Previous(Clock::Install(this))
{
}

ManualClock::~ManualClock()
{
	Clock::Install(Previous);
}

uint64_t ManualClock::GetMicroseconds()
{
	++Reads;
	return Now.fetch_add(StepPerRead);
}

uint64_t ManualClock::GetWallMicroseconds()
{
	return WallOffset + Now;
}

} // namespace brix
