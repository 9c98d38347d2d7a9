// Test label: threads
#include <algorithm>
#include <chrono>
#include <random>

#include <gtest/gtest.h>

#include "CollisionStreamingFixture.h"
#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"
#include "brix/Mutex.h"
#include "brix/Thread.h"

namespace
{
bool collisionLoaderIdle(lumora::scene::CStreamedBatchMesh& mesh)
{
	const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (!mesh.tryLoaderIdle())
	{
		if (std::chrono::steady_clock::now() > until)
			return false;
		brix::Thread::Yield();
	}
	return true;
}
} // namespace

// The worker reports loads and releases while the main thread drains the queues under the render
// lock, as the world node's update does; every body made goes again once everything is released.
TEST_F(CollisionStreamingTest, TheWorkerFeedsTheQueuesWhileTheMainThreadDrainsThem)
{
	std::vector<Quad> quads;
	for (int i = 0; i < 24; ++i)
		quads.push_back({{{float(i) * 1000, 0, 50}, {float(i) * 1000 + 200, 0, 60}, {float(i) * 1000 + 200, 300, 70},
						  {float(i) * 1000, 300, 80}}});
	buildMesh(quads);
	for (std::uint32_t s = 0; s < 24; ++s)
	{
		SCollisionFace face;
		face.A = 0, face.B = 1, face.C = 2, face.D = 3;
		gameData(s, s % 2 == 0 ? 6 : 9).entries.push_back(face);
	}
	const int before = worldBodies();
	int most = before;
	CCustomBatchGridSceneNode::streamYield = 1;
	std::mt19937 random(52);
	for (int cycle = 0; cycle < 300; ++cycle)
	{
		std::uint32_t c1 = 0, c2 = 0;
		Mesh->begin(c1, c2);
		for (int k = 0; k < 4; ++k)
		{
			Mesh->prefetch(reinterpret_cast<void*>(std::uintptr_t(random() % 24)));
			Mesh->release(reinterpret_cast<void*>(std::uintptr_t(random() % 24)));
		}
		ASSERT_TRUE(Mesh->end(0, c1, c2, true, CCustomBatchGridSceneNode::onSegmentLoaded, nullptr,
							  CCustomBatchGridSceneNode::onSegmentReleased, nullptr));
		// A window that wanders along the row: some segments inside, some outside.
		const float x = float(random() % 24000);
		{
			brix::ScopedLock lock(Mesh->getRenderMutex());
			frame(x, 150, 4000, 6000);
		}
		// A frame's length, so the worker gets its turn.
		brix::Thread::Sleep(1);
		most = std::max(most, worldBodies());
	}
	EXPECT_GT(most, before);
	ASSERT_TRUE(collisionLoaderIdle(*Mesh));
	for (std::uint32_t s = 0; s < 24; ++s)
		CCustomBatchGridSceneNode::queueCollisionRelease(std::int32_t(s));
	for (int n = 0; n < 100 && CCustomBatchGridSceneNode::releaseQueueSize() != 0; ++n)
		frame(1e6f, 0, 10, 10);
	EXPECT_EQ(worldBodies(), before);
	for (const auto& record : Records)
		EXPECT_TRUE(record->collision->bodies.empty());
}
