/*
 * Runs the spawner of the sample town over a moving camera and checks its limits in each frame and
 * its memory at the end. A frame first drops far objects from the active list, then moves the
 * spawn area, collects the groups in reach and updates them, so places freed by the despawn can be
 * filled at once. The level is loaded twice, and the block count taken between the loads is what
 * the second unload must return to.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Spawning/SpawnGroup.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/GameObjectManager.h"
#include "game/level/LevelFixture.h"
#include "lumora/os/Randomizer.h"
#include "memory/TrackedAllocator.h"
#include "samplepack/SampleTown.h"

// An hour of play in a minute: the town's spawner runs 3,600 frames round a camera that walks the
// town's streets, with the despawn test of the object lists between, from the random source's start.
namespace spawn_soak_test
{
namespace st = sample_town;
using lumora::core::vector3df;

constexpr int kFrames = 3600;
constexpr int kFrameMs = 16;
//! The camera's round: along Square Street east, up Station Avenue, back west along Tram Street.
constexpr float kRound[][2] = {{57000, 16700}, {67000, 16700}, {66000, 21900}, {57000, 21900}, {57000, 16700}};
constexpr float kEyeHeight = 150.0f;

vector3df cameraAt(int frame)
{
	constexpr int legs = static_cast<int>(std::size(kRound)) - 1;
	// The four legs take 900 frames each, whatever their length. Frame 450 gives along = 0.5, so
	// leg 0 at t = 0.5 and the point (62000, 16700). The clamp below keeps leg + 1 inside kRound
	// when frame equals kFrames.
	const float along = static_cast<float>(frame) / kFrames * legs;
	const int leg = std::min(static_cast<int>(along), legs - 1);
	const float t = along - static_cast<float>(leg);
	return {kRound[leg][0] + (kRound[leg + 1][0] - kRound[leg][0]) * t,
			kRound[leg][1] + (kRound[leg + 1][1] - kRound[leg][1]) * t, kEyeHeight};
}

vector3df headingAt(int frame)
{
	constexpr int legs = static_cast<int>(std::size(kRound)) - 1;
	const int leg = std::min(frame * legs / kFrames, legs - 1);
	vector3df d(kRound[leg + 1][0] - kRound[leg][0], kRound[leg + 1][1] - kRound[leg][1], 0.0f);
	return d.normalize();
}

float ground(const vector3df& a, const vector3df& b)
{
	return std::hypot(a.X - b.X, a.Y - b.Y);
}

using SpawnSoak = LevelTest;

TEST_F(SpawnSoak, AnHourOfFramesKeepsTheCapAndTheDistanceAndGivesEverythingBack)
{
	int progress = 0;
	// The first load fills what stays for the run.
	loadLevel(progress);
	GS3DStuff::UnloadLevel();
	SMemStats before{};
	MemGetStats(&before);

	loadLevel(progress);
	// Starting the random source again after the load makes the run's draws independent of what
	// loading drew.
	lumora::os::Randomizer::reset();
	SpawnManager* spawner = SpawnManager::getInstance();
	GameObjectManager* objects = GameObjectManager::getInstance();
	ASSERT_NE(objects, nullptr);
	ASSERT_FALSE(spawner->getGroups().empty());
	SpawnManager::SWorld world;
	world.carCap = 3;
	world.pedestrianCap = 6;
	spawner->setWorldOverride(&world);
	std::vector<int> active;
	int spawned = 0;
	int mostLive = 0;
	float nearest = 1e9f;
	for (int frame = 0; frame < kFrames; ++frame)
	{
		for (LevelObject* object = objects->getFirstObject(GameObjectManager::kActive); object != nullptr;)
		{
			// getNext is asked only of an object that was kept; otherwise the walk goes on from
			// the one returned, as the old one may have left the list.
			LevelObject* kept = GS3DStuff::DespawnIfFar(object);
			object = kept == object ? GameObjectManager::getNext(object) : kept;
		}
		const vector3df eye = cameraAt(frame);
		spawner->updateSpawnAreaFrom(eye, eye + headingAt(frame), kFrameMs);
		active.clear();
		spawner->collectActiveGroups(active);
		for (int g : active)
		{
			// A pool that is smaller after updateGroup shows that the group spawned, and the new
			// object is then the last of the active list.
			const int pooled = spawner->pooledCount();
			spawner->updateGroup(g, kFrameMs);
			if (spawner->pooledCount() >= pooled)
				continue;
			++spawned;
			LevelObject* made = objects->getList(GameObjectManager::kActive).GetLast();
			ASSERT_NE(made, nullptr);
			const int spawnClass = spawner->getGroups()[static_cast<std::size_t>(g)]->spawnClass;
			const float fromA = ground(made->getPosition(), spawner->getPointA(spawnClass));
			nearest = std::min(nearest, fromA);
			EXPECT_GE(fromA, spawner->getDistanceRow(spawnClass).minDistance) << "frame " << frame;
		}
		mostLive = std::max(mostLive, spawner->liveAmbientCount());
		ASSERT_LE(spawner->liveAmbientCount(), SpawnManager::kAmbientLimit) << "frame " << frame;
	}
	spawner->setWorldOverride(nullptr);
	// Swapping with an empty vector frees the buffer. clear would keep it, and the block count
	// below would include it.
	std::vector<int>().swap(active);
	EXPECT_GT(spawned, static_cast<int>(std::size(st::kPedestrianIndices))) << "the pool's pedestrians come back";
	EXPECT_GT(mostLive, 0);
	GS3DStuff::UnloadLevel();
	EXPECT_TRUE(spawner->getGroups().empty());
	EXPECT_EQ(spawner->pooledCount(), 0);
	SMemStats after{};
	MemGetStats(&after);
	EXPECT_EQ(after.liveBlocks, before.liveBlocks);
	RecordProperty("spawned", spawned);
	RecordProperty("nearest", static_cast<int>(nearest));
}
} // namespace spawn_soak_test
