#include "lumora/os/Timer.h"

#include <cfloat>
#include <cmath>

#include <brix/Clock.h>

namespace lumora
{
namespace os
{
namespace
{

// The program's one clock: monotonic, so a step of the system time never makes the engine's
// time run backwards, and a test can step it.
std::int64_t nowMicroSeconds()
{
	return static_cast<std::int64_t>(brix::Clock::Get().GetMicroseconds());
}

std::uint32_t nowMilliSeconds()
{
	return static_cast<std::uint32_t>(brix::Clock::Get().GetMicroseconds() / 1000);
}

// While elapsed time and product stay below 2^24 ms (about 4.7 hours) a float holds them to the
// millisecond and the float product gives the classic results; beyond that the product is taken
// in double, so a long run keeps advancing in single milliseconds. Virtual time wraps at 32 bits
// like the real time.
std::uint32_t scaleElapsed(std::uint32_t elapsed, float speed)
{
	constexpr std::uint32_t kExactInFloat = 1u << 24;
	constexpr double kWrap = 4294967296.0;
	if (elapsed < kExactInFloat)
	{
		const float product = static_cast<float>(elapsed) * speed;
		if (product < static_cast<float>(kExactInFloat))
			return static_cast<std::uint32_t>(product);
	}
	const double product = std::fmod(static_cast<double>(elapsed) * static_cast<double>(speed), kWrap);
	return static_cast<std::uint32_t>(product);
}

} // namespace

std::int32_t Timer::TickCount = 0;
std::int32_t Timer::StopCounter = 0;
std::uint32_t Timer::LastVirtualTime = 0;
std::uint32_t Timer::StaticTime = 0;
std::uint32_t Timer::StartRealTime = 0;
float Timer::Speed = 1.0f;

void Timer::initTimer()
{
	StaticTime = StartRealTime = getRealTime();
}

std::uint32_t Timer::getRealTime()
{
	return nowMilliSeconds();
}

std::int64_t Timer::getMicroSeconds()
{
	return nowMicroSeconds();
}

std::uint32_t Timer::runningStretch()
{
	return scaleElapsed(StaticTime - StartRealTime, Speed);
}

std::uint32_t Timer::getTime()
{
	if (isStopped())
		return LastVirtualTime;
	return LastVirtualTime + runningStretch();
}

void Timer::setTime(std::uint32_t time)
{
	StaticTime = StartRealTime = getRealTime();
	LastVirtualTime = time;
}

void Timer::stopTimer()
{
	if (!isStopped())
		LastVirtualTime = getTime();
	--StopCounter;
}

void Timer::startTimer()
{
	++StopCounter;
	if (StopCounter == 0)
		StaticTime = StartRealTime = getRealTime();
}

void Timer::setSpeed(float speed)
{
	LastVirtualTime = getTime();
	StaticTime = StartRealTime = getRealTime();
	if (!(speed >= 0.0f))
		speed = 0.0f;
	if (speed > FLT_MAX)
		speed = FLT_MAX;
	Speed = speed;
}

float Timer::getSpeed()
{
	return Speed;
}

bool Timer::isStopped()
{
	return StopCounter != 0;
}

void Timer::tick()
{
	StaticTime = getRealTime();
	// Counted in unsigned arithmetic: wrapping after 2^31 ticks is defined, not an overflow.
	TickCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(TickCount) + 1u);
}

void Timer::reset()
{
	TickCount = 0;
	StopCounter = 0;
	LastVirtualTime = 0;
	StaticTime = 0;
	StartRealTime = 0;
	Speed = 1.0f;
}

} // namespace os
} // namespace lumora
