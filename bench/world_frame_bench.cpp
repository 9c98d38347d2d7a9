// The in-game state's frame over 2,000 stand-in objects (a quarter vehicles, a quarter characters,
// the rest plain objects, all visible) beside a plain loop that makes the same calls in one pass,
// with the heap blocks each frame asks for after the first.
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <brix/Clock.h>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "Core/AppGlobals.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Weapon/Lock.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/Vehicles/Car.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/PhysicsUpdate.h"
#include "Game/World/SceneNodeManager.h"
#include "StateMachine/StateMachine.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace
{
constexpr int kObjects = 2000;
constexpr std::uint32_t kFrameMs = 16;

struct Town
{
	Town()
	{
		gPerformanceProfile.physicsCatchUpMs = 100;
		gUseTextureStreaming = false;
		objects = GameObjectManager::createInstance();
		CHudManager::create();
		for (int i = 0; i < kObjects; ++i)
		{
			// The vehicles are cars, as the frame drives only vehicle objects.
			std::unique_ptr<LevelObject> object =
				i % 4 == 0 ? std::unique_ptr<LevelObject>(new Car()) : std::make_unique<LevelObject>();
			object->setCategory(i % 4 == 0 ? 3 : i % 4 == 1 ? 1 : 0);
			object->setPosition(lumora::core::vector3df(63000.0f + float(i % 50), 19000.0f + float(i / 50), 0.0f));
			nodes.emplace_back(new lumora::scene::CEmptySceneNode());
			object->setSceneNode(nodes.back().get());
			objects->addObject(object.get(), GameObjectManager::kActive);
			owned.push_back(std::move(object));
		}
	}
	~Town()
	{
		// The manager's lists own the objects and destroy them with it.
		for (std::unique_ptr<LevelObject>& object : owned)
			object.release();
		GameObjectManager::destroyInstance();
		CHudManager::destroy();
		GS3DStuff::ResetWorldFrameGlobals();
	}

	GameObjectManager* objects;
	std::vector<boost::intrusive_ptr<lumora::scene::ISceneNode>> nodes;
	std::vector<std::unique_ptr<LevelObject>> owned;
};

// The frame's calls in one flat pass, without the state's ordering, lists or timers.
void plainFrame(GameObjectManager& objects, std::vector<LevelObject*>& vehicles, std::vector<int>& groups, int dt)
{
	CHudManager* hud = CHudManager::getInstance();
	gDayNightCycle.update(double(dt));
	hud->updateFullScreenTouchZone();
	hud->setMarkerVisible(1);
	GS3DStuff::IsStreamingIdle();
	SceneNodeManager::getInstance()->update(kFrameMs);
	vehicles.clear();
	for (LevelObject* object = objects.getFirstObject(GameObjectManager::kActive); object != nullptr;
		 object = GameObjectManager::getNext(object))
	{
		if (GS3DStuff::DespawnIfFar(object) != object || !object->getSceneNode()->isVisible())
			continue;
		object->updateFrame(dt);
		if (object->isVehicle())
			vehicles.push_back(object);
	}
	for (LevelObject* vehicle : vehicles)
		static_cast<Vehicle*>(vehicle)->stepDriving(1.0f / 60.0f);
	for (LevelObject* vehicle : vehicles)
		static_cast<Vehicle*>(vehicle)->updateChassisFrame();
	for (LevelObject* vehicle : vehicles)
		static_cast<Vehicle*>(vehicle)->syncFromPhysics();
	GS3DStuff::ChooseVehicleToEnter(vehicles);
	GS3DStuff::CollectNearbyCollectibles();
	ScriptManager::getInstance()->update(dt);
	CameraManager::getInstance()->update(dt);
	WantedLevelManager::getInstance()->update(double(dt));
	SpawnManager* spawner = SpawnManager::getInstance();
	spawner->updateSpawnArea(dt);
	groups.clear();
	spawner->collectActiveGroups(groups);
	Lock::getInstance()->update();
	for (int prop = 0; prop < 5; ++prop)
		PhysicsUpdate::syncBatchedBody(prop, static_cast<std::uint32_t>(dt));
	PhysicsUpdate::updateAll();
}

void BM_WorldFrame(benchmark::State& state)
{
	brix::ManualClock clock(100000);
	Town town;
	GS3DStuff world;
	StateMachine& machine = StateMachine::GetInstance();
	std::vector<LevelObject*> vehicles;
	std::vector<int> groups;
	gLastWorldTime = static_cast<std::uint32_t>(clock.GetMicroseconds() / 1000);
	// The first frames grow the lists; from then on a frame should ask for nothing.
	for (int i = 0; i < 2; ++i)
	{
		clock.AdvanceMilliseconds(kFrameMs);
		world.Update(machine);
		plainFrame(*town.objects, vehicles, groups, kFrameMs);
	}
	double engineNs = 0.0;
	double plainNs = 0.0;
	std::uint64_t allocations = 0;
	unsigned frame = 0;
	for (auto _ : state)
	{
		clock.AdvanceMilliseconds(kFrameMs);
		// Each goes first every other frame, so neither always finds the objects warm.
		const bool plainFirst = (++frame & 1) != 0;
		if (plainFirst)
		{
			const auto t0 = std::chrono::steady_clock::now();
			plainFrame(*town.objects, vehicles, groups, kFrameMs);
			plainNs += elapsedNs(t0, std::chrono::steady_clock::now());
		}
		const std::uint64_t before = bench::mallocCalls();
		const auto t0 = std::chrono::steady_clock::now();
		world.Update(machine);
		engineNs += elapsedNs(t0, std::chrono::steady_clock::now());
		allocations += bench::mallocCalls() - before;
		if (!plainFirst)
		{
			const auto t1 = std::chrono::steady_clock::now();
			plainFrame(*town.objects, vehicles, groups, kFrameMs);
			plainNs += elapsedNs(t1, std::chrono::steady_clock::now());
		}
	}
	const double frames = double(state.iterations());
	state.counters["us_per_frame"] = engineNs / frames / 1000.0;
	state.counters["allocs_per_frame"] = double(allocations) / frames;
	reportRatio(state, engineNs, plainNs, kObjects, "objects");
}
BENCHMARK(BM_WorldFrame);
} // namespace

BENCHMARK_MAIN();
