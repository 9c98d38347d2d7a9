#ifndef LUMORA_OS_TIMER_H
#define LUMORA_OS_TIMER_H

#include <cstdint>

namespace lumora
{
namespace os
{

//! The engine clock, all static: a real clock in milliseconds (monotonic, from the program's one
//! clock source) and a virtual clock that can be stopped, set and sped up. The virtual clock only
//! advances when tick samples the real clock, so between ticks getTime answers the same value.
class Timer
{
public:
	//! Starts the running stretch at the current real time.
	static void initTimer();

	//! Real time in milliseconds; wraps at 32 bits.
	static std::uint32_t getRealTime();

	//! Real time in microseconds.
	static std::int64_t getMicroSeconds();

	//! Virtual time in milliseconds as of the last tick.
	static std::uint32_t getTime();

	//! Sets the virtual time; the running stretch restarts now.
	static void setTime(std::uint32_t time);

	//! Stops the virtual clock; stops nest, each needs its start.
	static void stopTimer();

	//! Undoes one stop; the last one restarts the clock without counting the stopped interval.
	static void startTimer();

	//! Virtual milliseconds per real millisecond; negative (or not a number) is stored as 0.
	//! The time run so far is folded in at the old speed first, so the clock never jumps.
	static void setSpeed(float speed);
	static float getSpeed();

	static bool isStopped();

	//! Samples the real clock for the virtual one and counts the tick.
	static void tick();

	//! Number of ticks.
	static std::int32_t TickCount;

	//! Puts every state back as at load (for tests).
	static void reset();

private:
	static std::uint32_t runningStretch();

	static std::int32_t StopCounter;
	static std::uint32_t LastVirtualTime;
	static std::uint32_t StaticTime;
	static std::uint32_t StartRealTime;
	static float Speed;
};

} // namespace os
} // namespace lumora

#endif
