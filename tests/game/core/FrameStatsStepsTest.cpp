#include <chrono>
#include <ctime>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Core/FrameStats.h"
#include "fixtures/TempDir.h"

// The frame statistics' step sums: the application's steps and the in-game state's own steps
// inside them.

namespace
{

std::int64_t threadMicros()
{
	timespec now{};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
	return std::int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

//! Keeps the processor busy until the thread's clock has run at least micros.
void work(std::int64_t micros)
{
	const std::int64_t until = threadMicros() + micros;
	volatile unsigned sink = 0;
	while (threadMicros() < until)
		sink = sink + 1;
}

class FrameStatsSteps : public ::testing::Test
{
protected:
	void SetUp() override
	{
		std::string error;
		ASSERT_TRUE(stats.open(dir.file("frames.csv"), 8, error)) << error;
	}
	void TearDown() override { stats.reset(); }

	TempDir dir;
	FrameStats& stats = FrameStats::getInstance();
};

TEST_F(FrameStatsSteps, EachInGameStepGetsTheTimeSinceTheLastMarkAndAllSitInsideTheStatesUpdate)
{
	stats.beginFrame();
	// The steps are timed on the wall clock: the objects update is long enough that a busy machine's
	// waits inside the later 2 ms step cannot make that step look as long as it.
	work(60000);
	stats.markStep(FrameStats::ES_OBJECTS_UPDATE);
	stats.beginWorldSteps();
	work(2000);
	stats.markWorldStep(FrameStats::EW_PHYSICS);
	stats.markWorldStep(FrameStats::EW_SPAWNING); // nothing ran since the last mark
	work(1000);
	stats.markWorldStep(FrameStats::EW_STREAMING);
	stats.markStep(FrameStats::ES_STATES_UPDATE);
	stats.endFrame(0);

	EXPECT_GE(stats.getWorldStepMicros(FrameStats::EW_PHYSICS), 2000);
	EXPECT_GE(stats.getWorldStepMicros(FrameStats::EW_STREAMING), 1000);
	EXPECT_LT(stats.getWorldStepMicros(FrameStats::EW_SPAWNING), stats.getWorldStepMicros(FrameStats::EW_STREAMING));
	// The objects update before the in-game steps began is not theirs.
	EXPECT_GE(stats.getStepMicros(FrameStats::ES_OBJECTS_UPDATE), 60000);
	EXPECT_LT(stats.getWorldStepMicros(FrameStats::EW_PHYSICS), 60000);
	// The frame's own figure is the processor time of all of it.
	ASSERT_EQ(stats.getRows().size(), 1u);
	EXPECT_GE(stats.getRows()[0].micros, 63000);
	std::int64_t world = 0;
	for (int s = 0; s < FrameStats::EW_COUNT; ++s)
		world += stats.getWorldStepMicros(FrameStats::E_WORLD_STEP(s));
	EXPECT_LE(world, stats.getStepMicros(FrameStats::ES_STATES_UPDATE));

	stats.clearStepSums();
	for (int s = 0; s < FrameStats::EW_COUNT; ++s)
		EXPECT_EQ(stats.getWorldStepMicros(FrameStats::E_WORLD_STEP(s)), 0) << FrameStats::WorldStepNames[s];
}

TEST_F(FrameStatsSteps, AWaitMarkedIdleGoesToNoStep)
{
	stats.beginFrame();
	stats.beginWorldSteps();
	std::this_thread::sleep_for(std::chrono::milliseconds(30));
	stats.markIdle();
	work(1000);
	stats.markWorldStep(FrameStats::EW_WORLD);
	std::this_thread::sleep_for(std::chrono::milliseconds(30));
	stats.markIdle();
	stats.markStep(FrameStats::ES_STATES_UPDATE);
	stats.endFrame(0);

	EXPECT_GE(stats.getWorldStepMicros(FrameStats::EW_WORLD), 1000);
	EXPECT_LT(stats.getWorldStepMicros(FrameStats::EW_WORLD), 30000);
	EXPECT_LT(stats.getStepMicros(FrameStats::ES_STATES_UPDATE), 30000);
}

TEST_F(FrameStatsSteps, InGameMarksOutsideAFrameOrWithoutAFileOrOutOfRangeCountNothing)
{
	// Before beginWorldSteps, and after the frame ended.
	stats.beginFrame();
	work(500);
	stats.markWorldStep(FrameStats::EW_WORLD);
	stats.beginWorldSteps();
	stats.markWorldStep(FrameStats::E_WORLD_STEP(FrameStats::EW_COUNT));
	stats.markWorldStep(FrameStats::E_WORLD_STEP(-1));
	stats.endFrame(0);
	work(500);
	stats.markWorldStep(FrameStats::EW_OBJECTS);
	// A new frame does not carry the last frame's in-game steps on.
	stats.beginFrame();
	work(500);
	stats.markWorldStep(FrameStats::EW_CHARACTERS);
	stats.endFrame(0);
	// No file open.
	stats.reset();
	stats.beginFrame();
	stats.beginWorldSteps();
	work(500);
	stats.markWorldStep(FrameStats::EW_VEHICLES);
	stats.endFrame(0);

	for (int s = 0; s < FrameStats::EW_COUNT; ++s)
		EXPECT_EQ(stats.getWorldStepMicros(FrameStats::E_WORLD_STEP(s)), 0) << FrameStats::WorldStepNames[s];
}

} // namespace
