// Test label: threads
// The world node with the mesh's worker loading: a path walked frame by frame while the culling
// pass turns segments and the node draws, and a frame whose render lock is taken elsewhere.
#include <atomic>
#include <cfloat>
#include <chrono>
#include <cstdint>
#include <thread>

#include "WorldGridFixture.h"
#include "brix/Thread.h"
#include "lumora/os/Timer.h"

namespace world_grid_threads_test
{
//! The same world, its worker loading.
class WorldGridThreadsTest : public WorldGridTest
{
};

TEST_F(WorldGridThreadsTest, AThreadedPathSettlesOnTheWindowOfItsLastPoint)
{
	Node->setThreadedLoading(true);
	Radius = 250;
	int skipped = 0, moved = 0;
	float x = 600, y = 600;
	for (int frame = 0; frame < 240; ++frame)
	{
		// Diagonally across, then a jump and back along row 10 past the camera-facing walls.
		if (frame < 120)
			x += 25, y += 25;
		else if (frame == 120)
			x = 300, y = 1050;
		else
			x += 20;
		look(x, y, x + 100, y + 40, 1000);
		skipped += Node->update(Frustum, lumora::core::vector3df(x, y, 0), Radius, Margin) ? 0 : 1;
		Pages.serve();
		moved += Node->getEnteredCells().empty() ? 0 : 1;
		lumora::os::Timer::TickCount++;
		Node->onRegisterSceneNode();
		Node->render(nullptr);
		std::this_thread::sleep_for(std::chrono::milliseconds(2)); // a frame's pace lets the loader in
	}
	// Settle: keep updating at the last point until the loader and the window are at rest.
	const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
	bool still = false;
	while (!still && std::chrono::steady_clock::now() < until)
	{
		const bool ran = step(x, y);
		still = ran && Node->getEnteredCells().empty() && Node->getLeftCells().empty() && Mesh->tryLoaderIdle();
		if (!still)
			brix::Thread::Yield();
	}
	ASSERT_TRUE(still) << "the loader did not come to rest";
	expectWorldAgrees();
	EXPECT_GT(Node->getFacingLockPairs(), 0u);
	EXPECT_GE(moved, 10) << "the window kept up with the path";
	RecordProperty("skipped_frames", skipped);
}

TEST_F(WorldGridThreadsTest, ABusyRenderLockSkipsTheWholeFrame)
{
	std::atomic<int> state{0}; // 1 held, 2 let go
	std::thread holder([&] {
		lumora::scene::CStreamedBatchMesh* mesh = Mesh.get();
		mesh->getRenderMutex().Lock();
		state = 1;
		while (state.load() != 2)
			std::this_thread::yield();
		mesh->getRenderMutex().Unlock();
	});
	while (state.load() != 1)
		std::this_thread::yield();
	EXPECT_FALSE(step(1050, 1050));
	EXPECT_EQ(Node->getActiveCellCount(), 0u);
	EXPECT_EQ(Node->getLastPosition().X, -FLT_MAX) << "nothing queued or dropped: the next frame does it all";
	state = 2;
	holder.join();
	EXPECT_TRUE(step(1050, 1050));
	EXPECT_EQ(Node->getActiveCellCount(), 9u);
	expectWorldAgrees();
}

//! How many of the mesh's segments are resident.
std::uint32_t residentSegments(const lumora::scene::CStreamedBatchMesh& mesh)
{
	std::uint32_t count = 0;
	for (std::uint32_t id = 0; mesh.getSegmentStream(id) != nullptr; ++id)
		count += mesh.isResident(id) ? 1 : 0;
	return count;
}

TEST_F(WorldGridThreadsTest, AHeldLoaderStartsNoCycleTillItIsLetGoAndThenRunsAllThatWasHandedOver)
{
	Node->setThreadedLoading(true);
	Mesh->holdLoader(true);
	ASSERT_TRUE(step(1050, 1050));
	// Given this long, a loader that was not held would have loaded the window.
	std::this_thread::sleep_for(std::chrono::milliseconds(100));
	EXPECT_FALSE(Mesh->tryLoaderIdle());
	EXPECT_EQ(residentSegments(*Mesh), 0u);
	// A second cycle handed over while held adds to the first.
	ASSERT_TRUE(step(1050, 1050));
	EXPECT_EQ(residentSegments(*Mesh), 0u);

	Mesh->holdLoader(false);
	const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
	while (!Mesh->tryLoaderIdle() && std::chrono::steady_clock::now() < until)
		brix::Thread::Yield();
	ASSERT_TRUE(Mesh->tryLoaderIdle()) << "the loader did not come to rest";
	EXPECT_GT(residentSegments(*Mesh), 0u);
	EXPECT_TRUE(step(1050, 1050));
	expectWorldAgrees();
}

} // namespace world_grid_threads_test
