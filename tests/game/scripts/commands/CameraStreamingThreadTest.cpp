// Test label: threads
// The streaming wait flips the loader's yield byte while a loader thread keeps reading it.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "CommandWorld.h"
#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"
#include "Game/Scripts/ScriptCommandsCamera.h"
#include "Utils/Tweak/TweakGlobals.h"

namespace camerastreamingthreadtest
{
void noSleep(unsigned) {}

TEST(CameraStreamingThreads, LoaderReadsTheYieldWhileTheWaitChangesIt)
{
	commandworld::World world;
	streamWaitSleep = &noSleep;
	const bool collisions = gCreateCollisions;
	// Loaded callbacks without collisions only count and read the yield byte.
	gCreateCollisions = false;
	std::atomic<bool> stop{false};
	std::atomic<int> seenOff{0};
	std::thread loader([&] {
		while (!stop.load())
		{
			CCustomBatchGridSceneNode::onSegmentLoaded(0, nullptr, nullptr);
			if (CCustomBatchGridSceneNode::streamYield.load() == 0)
				seenOff.fetch_add(1);
		}
	});
	auto* wait = commandworld::addCommand<WaitStreamingCommand>(world.script);
	for (int round = 0; round < 200; ++round)
	{
		wait->enter();
		wait->poll(16);
		wait->poll(16);
	}
	stop.store(true);
	loader.join();
	EXPECT_EQ(CCustomBatchGridSceneNode::streamYield.load(), 1);
	EXPECT_EQ(g_collisionIterations, 15);
	streamWaitSleep = &brix::Thread::Sleep;
	gCreateCollisions = collisions;
	CCustomBatchGridSceneNode::clearCollisionQueues();
}
} // namespace camerastreamingthreadtest
