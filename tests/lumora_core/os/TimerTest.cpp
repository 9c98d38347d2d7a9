/*
 * Drives the engine's static Timer from a hand-moved clock, so that results are exact and no test
 * has to sleep. Most behaviour is written as a table of steps that run() turns into clock advances
 * and Timer calls, with the virtual time compared at the end. Timer's state is static and outlives
 * a test, so it is reset before and after each one.
 */
#include <gtest/gtest.h>

#include <vector>

#include <brix/Clock.h>

#include "lumora/os/CTimer.h"
#include "lumora/os/Timer.h"

using lumora::os::Timer;

namespace
{

enum E_CLOCK_STEP { ECS_ADVANCE, ECS_TICK, ECS_STOP, ECS_START, ECS_SET_TIME, ECS_SET_SPEED };

struct SClockStep
{
	E_CLOCK_STEP kind;
	// Ignored by the tick, stop and start steps, which carry 0. A double holds each 32-bit
	// millisecond count exactly, which a float would not.
	double value; // milliseconds to advance, time to set or speed
};

struct SClockCase
{
	const char* name;
	std::vector<SClockStep> steps;
	std::uint32_t expectedTime;
	bool expectedStopped;
};

// Virtual time is the last set or folded time plus the real time since then multiplied by the
// speed: 1000 + 100 * 2.0 is 1200, and 300 + 300 * 0.5 is 450. Two stops need two starts, so one
// start leaves the timer stopped. In the last row 4294967000 + 400 passes 2^32 and leaves 104.
const SClockCase kClockCases[] = {
	{"between ticks the virtual time stands", {{ECS_ADVANCE, 250}}, 0, false},
	{"a tick samples the real clock", {{ECS_ADVANCE, 250}, {ECS_TICK, 0}}, 250, false},
	{"a stopped interval is not counted",
		{{ECS_ADVANCE, 100}, {ECS_TICK, 0}, {ECS_STOP, 0}, {ECS_ADVANCE, 500}, {ECS_TICK, 0}, {ECS_START, 0}, {ECS_TICK, 0}},
		100, false},
	{"stops nest", {{ECS_STOP, 0}, {ECS_STOP, 0}, {ECS_START, 0}, {ECS_ADVANCE, 40}, {ECS_TICK, 0}}, 0, true},
	{"a speed change folds the time run so far",
		{{ECS_SET_TIME, 1000}, {ECS_SET_SPEED, 2.0}, {ECS_ADVANCE, 100}, {ECS_TICK, 0}}, 1200, false},
	{"slow motion", {{ECS_ADVANCE, 300}, {ECS_TICK, 0}, {ECS_SET_SPEED, 0.5}, {ECS_ADVANCE, 300}, {ECS_TICK, 0}}, 450, false},
	{"a negative speed stands still",
		{{ECS_SET_TIME, 70}, {ECS_SET_SPEED, -1.0}, {ECS_ADVANCE, 1000}, {ECS_TICK, 0}}, 70, false},
	// A float product would move in 2 ms steps here; the clock keeps single milliseconds.
	{"hours of running keep millisecond steps", {{ECS_ADVANCE, 20000001}, {ECS_TICK, 0}}, 20000001, false},
	{"the virtual time wraps like the real time",
		{{ECS_SET_TIME, 4294967000.0}, {ECS_ADVANCE, 400}, {ECS_TICK, 0}}, 104, false},
};

class EngineClock : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Timer::reset();
		Timer::initTimer();
	}
	void TearDown() override { Timer::reset(); }

	// Built before SetUp runs, so initTimer already finds this clock at 5000 ms.
	brix::ManualClock Clock{5000};
};

void run(const SClockStep& step, brix::ManualClock& clock)
{
	switch (step.kind)
	{
	case ECS_ADVANCE: clock.AdvanceMilliseconds(static_cast<std::uint64_t>(step.value)); break;
	case ECS_TICK: Timer::tick(); break;
	case ECS_STOP: Timer::stopTimer(); break;
	case ECS_START: Timer::startTimer(); break;
	case ECS_SET_TIME: Timer::setTime(static_cast<std::uint32_t>(step.value)); break;
	case ECS_SET_SPEED: Timer::setSpeed(static_cast<float>(step.value)); break;
	}
}

} // namespace

TEST_F(EngineClock, VirtualTimeFollowsTicksStopsAndSpeed)
{
	for (const SClockCase& c : kClockCases)
	{
		// The clock is not set back between cases; initialising again makes its present reading
		// the new zero, so earlier advances don't count.
		Timer::reset();
		Timer::initTimer();
		for (const SClockStep& step : c.steps)
			run(step, Clock);
		EXPECT_EQ(Timer::getTime(), c.expectedTime) << c.name;
		EXPECT_EQ(Timer::isStopped(), c.expectedStopped) << c.name;
	}
}

TEST_F(EngineClock, SpeedIsNeverNegativeAndTicksAreCounted)
{
	Timer::setSpeed(-1.0f);
	EXPECT_EQ(Timer::getSpeed(), 0.0f);
	Timer::setSpeed(1.5f);
	EXPECT_EQ(Timer::getSpeed(), 1.5f);
	Timer::tick();
	Timer::tick();
	EXPECT_EQ(Timer::TickCount, 2);
}

TEST_F(EngineClock, RealTimeComesFromTheProgramClockAndWraps)
{
	EXPECT_EQ(Timer::getRealTime(), 5000u);
	EXPECT_EQ(Timer::getMicroSeconds(), 5000000);
	// 2^32 + 7 milliseconds no longer fit in 32 bits, and only the 7 remains.
	Clock.SetMilliseconds(4294967296ull + 7);
	EXPECT_EQ(Timer::getRealTime(), 7u);
}

TEST_F(EngineClock, EveryTimerObjectShowsTheOneClock)
{
	lumora::CTimer* first = new lumora::CTimer;
	lumora::CTimer* second = new lumora::CTimer;
	// The two objects hold no time of their own: a stop through one shows in the other, and a
	// start through the other ends it.
	first->stopTimer();
	EXPECT_TRUE(second->isStopped());
	second->startTimer();
	Clock.AdvanceMilliseconds(30);
	first->tick();
	EXPECT_EQ(second->getTime(), 30u);
	first->drop();
	second->drop();
}
