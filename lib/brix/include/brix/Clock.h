#ifndef BRIX_CLOCK_H
#define BRIX_CLOCK_H

#include <atomic>
#include <cstdint>

namespace brix {

//! The program's one time source. Every clock of the program (GetMilliseconds, condition
//! time-outs, the engine timer, the frame timer) reads the installed clock, which is the
//! system clock unless a test installs another (see ManualClock).
class Clock
{
public:
	virtual ~Clock() = default;

	//! Monotonic microseconds from an arbitrary start; never runs backwards.
	virtual uint64_t GetMicroseconds() = 0;

	//! Microseconds since 1970 (wall time; may jump when the system time is set).
	virtual uint64_t GetWallMicroseconds() = 0;

	//! True when the clock is the monotonic system clock, so waits may sleep until a deadline of it.
	virtual bool IsSystem() const { return false; }

	//! The installed clock.
	static Clock& Get();

	//! Installs a clock (null restores the system clock); answers the one installed before.
	//! The clock must outlive its installation.
	static Clock* Install(Clock* clock);

	//! The system clock (CLOCK_MONOTONIC and CLOCK_REALTIME).
	static Clock& System();
};

//! A clock that moves only when told: a test steps it in place of sleeping. Installs itself for
//! its lifetime and restores the clock installed before. Safe to read and step from any thread.
//! Waits against it re-read it about once a real millisecond, so a step wakes a timed-out waiter.
class ManualClock : public Clock
{
public:
	//! Starts at the given monotonic milliseconds; wall time starts at 1 January 2001 plus that.
	explicit ManualClock(uint64_t startMilliseconds = 0);
	~ManualClock() override;

	ManualClock(const ManualClock&) = delete;
	ManualClock& operator=(const ManualClock&) = delete;

	uint64_t GetMicroseconds() override;
	uint64_t GetWallMicroseconds() override;

	void SetMilliseconds(uint64_t milliseconds) { Now = milliseconds * 1000; }
	void SetMicroseconds(uint64_t microseconds) { Now = microseconds; }
	void AdvanceMilliseconds(uint64_t milliseconds) { Now += milliseconds * 1000; }
	void AdvanceMicroseconds(uint64_t microseconds) { Now += microseconds; }

	//! Every read moves the clock on by this much after answering (0: reads do not move it), so
	//! one thread can wait against a clock that time passes on.
	void SetStepPerRead(uint64_t microseconds) { StepPerRead = microseconds; }

	//! Offset of wall time from the monotonic time, in microseconds since 1970.
	void SetWallOffsetMicroseconds(uint64_t microseconds) { WallOffset = microseconds; }

	//! How often the monotonic time has been read; a test waits for a waiter to look again.
	uint64_t GetReadCount() const { return Reads; }

private:
	std::atomic<uint64_t> Now;
	std::atomic<uint64_t> StepPerRead;
	std::atomic<uint64_t> WallOffset;
	std::atomic<uint64_t> Reads;
	Clock* Previous;
};

} // namespace brix

#endif
