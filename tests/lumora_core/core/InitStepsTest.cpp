/*
 * Checks that nested init and exit calls run the registered steps only at the outermost pair. A
 * recording step notes its direction and whether the process buffer heap exists at that moment,
 * which shows its place in the order. Calls is shared by the tests, so each one clears it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/LogCapture.h"
#include "lumora/core/InitSteps.h"
#include "lumora/core/ProcessBuffer.h"

namespace
{

struct SStepCall
{
	bool starting;
	bool heapPresent; // the engine's own steps ran before (or, shutting down, after) this one
};

std::vector<SStepCall> Calls;

bool processBufferHeapPresent()
{
	// Without the heap the request is still served, but from elsewhere, so the answer comes from
	// where the block lies.
	void* probe = lumora::core::allocProcessBuffer(4);
	const bool present = lumora::core::isInProcessBufferHeap(probe);
	lumora::core::releaseProcessBuffer(probe);
	return present;
}

void recordingStep(bool starting)
{
	Calls.push_back({starting, processBufferHeapPresent()});
}

int registerRecordingStepOnce()
{
	// The static local registers the step once per process; a second registration would record
	// each call twice.
	static const int count = lumora::registerInitStep(&recordingStep);
	return count;
}

} // namespace

TEST(InitSteps, NestedInitsRunTheStepsOnceAndTheLastExitRunsThemBackwards)
{
	EXPECT_GE(registerRecordingStepOnce(), 3); // after the two engine steps
	ASSERT_EQ(lumora::getInitCount(), 0);
	Calls.clear();

	EXPECT_TRUE(lumora::init());
	EXPECT_FALSE(lumora::init());
	ASSERT_EQ(Calls.size(), 1u);
	EXPECT_TRUE(Calls[0].starting);
	EXPECT_TRUE(Calls[0].heapPresent);

	EXPECT_FALSE(lumora::exit());
	EXPECT_EQ(Calls.size(), 1u);

	EXPECT_TRUE(lumora::exit());
	ASSERT_EQ(Calls.size(), 2u);
	EXPECT_FALSE(Calls[1].starting);
	// The heap is still there because steps shut down in reverse order, this one before the
	// engine's.
	EXPECT_TRUE(Calls[1].heapPresent);
	EXPECT_FALSE(processBufferHeapPresent());
}

TEST(InitSteps, ExitWithoutInitIsRefusedAndLeavesTheNextInitWorking)
{
	registerRecordingStepOnce();
	Calls.clear();
	LogCapture log;

	EXPECT_FALSE(lumora::exit());
	EXPECT_TRUE(log.contains("exit without a matching init", lumora::ELL_WARNING)) << log.text();
	EXPECT_EQ(lumora::getInitCount(), 0);
	EXPECT_TRUE(Calls.empty());

	EXPECT_TRUE(lumora::init());
	EXPECT_EQ(Calls.size(), 1u);
	EXPECT_TRUE(lumora::exit());
}
