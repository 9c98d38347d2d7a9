// The driving step and the chassis frame of each vehicle kind against the car's in the same run:
// 20 bikes, 20 boats and 20 helicopters, each kind in a world of its own over a road and a
// harbour, driven at six sub-steps a frame (the worst frame), beside 20 cars driven the same way.
// Each kind reports its time per frame, its ratio to the cars' (the target is within 1.5) and its
// heap blocks per frame after warm-up.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <physics/Box2D.h>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "Game/Characters/Character.h"
#include "Game/Vehicles/Boat.h"
#include "Game/Vehicles/Car.h"
#include "Game/Vehicles/Helicopter.h"
#include "Game/Vehicles/Moto.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "fixtures/NavMeshWriter.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace
{
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kVehicles = 20;
constexpr int kSubSteps = 6;
constexpr float kMass = 1000.0f;
// The road square's and the harbour's centres; the vehicles stand 3000 apart round them.
constexpr float kRoadX = -30000.0f;
constexpr float kWaterX = 30000.0f;

enum E_KIND
{
	EK_CAR,
	EK_BIKE,
	EK_BOAT,
	EK_HELI,
	EK_COUNT
};
const char* const kKindNames[EK_COUNT] = {"car", "bike", "boat", "heli"};

//! The town's group kinds, a road square and a harbour, each 24000 across.
void loadMesh()
{
	NavMeshWriter w;
	const int groups[8] = {0, 1, 1, 3, 2, 3, 4, 3};
	for (int k = 0; k < 8; ++k)
		w.setGroupOfKind(k, groups[k]);
	w.setGroupCount(5);
	const auto square = [&w](int group, std::int32_t cx, std::int32_t z) {
		const std::int32_t a[3] = {cx - 12000, -12000, z}, b[3] = {cx + 12000, -12000, z}, c[3] = {cx + 12000, 12000, z},
						   d[3] = {cx - 12000, 12000, z};
		w.addQuad(group, a, b, c, d);
	};
	square(0, static_cast<std::int32_t>(kRoadX), 0);
	square(4, static_cast<std::int32_t>(kWaterX), -300);
	const std::string bytes = w.bytes();
	PhysicAttributes::navMesh().loadFromMemory(bytes.data(), bytes.size(), "kinds");
}

std::unique_ptr<Vehicle> make(E_KIND kind)
{
	switch (kind)
	{
	case EK_CAR: return std::make_unique<Car>();
	case EK_BIKE: return std::make_unique<Moto>();
	case EK_BOAT: return std::make_unique<Boat>();
	default: return std::make_unique<Helicopter>();
	}
}

//! 20 vehicles of one kind in their own world, each with a 1000-unit chassis, a node, its
//! records on the mesh and its wheels under it, at the wheel of a computer character: cars and
//! bikes on the road, boats on the harbour, helicopters 1000 above the road.
struct KindScene
{
	explicit KindScene(E_KIND kind) : kind(kind)
	{
		PhysicAttributes::createWorld();
		const bool water = kind == EK_BOAT;
		const float z = kind == EK_HELI ? 1000.0f : 0.0f;
		for (int i = 0; i < kVehicles; ++i)
		{
			vehicles.push_back(make(kind));
			Vehicle& v = *vehicles.back();
			const float x = (water ? kWaterX : kRoadX) + float(i % 5 - 2) * 3000.0f;
			const float y = float(i / 5) * 3000.0f - 4500.0f;
			v.setFlags(LevelObject::kFlagEnabled);
			v.LevelObject::setPosition(lumora::core::vector3df(x, y, z));
			physics::b2BodyDef def;
			def.position.Set(x / 100.0f, y / 100.0f);
			def.allowSleep = false;
			v.body = PhysicAttributes::world()->CreateBody(&def);
			physics::b2PolygonDef box;
			box.SetAsBox(kind == EK_BIKE ? 0.35f : 0.9f, kind == EK_BIKE ? 0.95f : 2.5f);
			box.density = 1.0f;
			v.body->CreateShape(&box);
			v.savedMass = {kMass, physics::b2Vec2(0.0f, 0.0f), 2000.0f};
			v.body->SetMass(&v.savedMass);
			v.mass = static_cast<std::uint32_t>(kMass);

			auto* node = new lumora::scene::CEmptySceneNode();
			node->setPosition(lumora::core::vector3df(x, y, z));
			node->updateAbsolutePosition(false);
			v.setSceneNode(node);
			node->drop();

			const int wheels = v.wheelCount;
			auto* attributes = new PhysicAttributes;
			attributes->create(1 + wheels, v.body, false);
			for (int j = 0; j < wheels; ++j)
			{
				// Front left, front right, back left, back right; a bike's front, back.
				const float ax = wheels == 2 ? 0.0f : (j % 2 == 0 ? 90.0f : -90.0f);
				const float ay = wheels == 2 ? (j == 0 ? -70.0f : 70.0f) : (j < 2 ? -200.0f : 200.0f);
				WheelRecord& wheel = v.wheels[j];
				wheel.attachPoint.set(ax, ay, 0.0f);
				wheel.contactPoint.set(x + ax, y + ay, z);
				wheel.load = kMass / float(wheels);
				wheel.grounded = z == 0.0f ? 1 : 0;
			}
			for (int r = 0; r <= wheels; ++r)
			{
				const float at[3] = {r == 0 ? x : v.wheels[r - 1].contactPoint.X,
									 r == 0 ? y : v.wheels[r - 1].contactPoint.Y, z};
				PhysicAttributes::navMesh().locate(attributes->records[r], at);
			}
			v.setPhysicAttributes(attributes);
			v.cruiseSpeed = v.maxSpeed = 15.0f;
			v.maxCompression = v.maxExtension = 20.0f;
			v.maxSteerAngle = 30.0f;
			v.driftThreshold = 100.0f;
			v.waterFactor = 4.0f;
			v.settleTimer = 0.0f;
			v.driver = &driver;
			if (auto* heli = dynamic_cast<Helicopter*>(&v))
			{
				heli->rotorState = Helicopter::ERS_RUNNING;
				heli->rotorRate = heli->rotorMaxRate;
			}
		}
	}
	~KindScene()
	{
		for (auto& v : vehicles)
		{
			v->driver = nullptr;
			v->setPhysicAttributes(nullptr);
			PhysicAttributes::world()->DestroyBody(v->body);
			v->body = nullptr;
		}
		vehicles.clear();
		PhysicAttributes::destroyWorld();
	}

	//! One frame: six sub-steps, each the driving steps, the world's step and the chassis frames;
	//! every vehicle drives forward with a slight turn (a helicopter climbs gently and leans).
	void frame()
	{
		physics::b2World* world = PhysicAttributes::world();
		for (int k = 0; k < kSubSteps; ++k)
		{
			for (auto& v : vehicles)
			{
				v->driveForce = 800.0f;
				v->throttle = kind == EK_HELI ? 0.05f : 1.0f;
				v->steerAmount = 0.2f;
				v->steerInput2 = 0.3f;
				v->auxInputValue = 0.6f;
				v->stepDriving(kDt);
			}
			world->Step(kDt, 10);
			for (auto& v : vehicles)
				v->updateChassisFrame();
		}
	}

	E_KIND kind;
	Character driver;
	std::vector<std::unique_ptr<Vehicle>> vehicles;
};

void BM_KindsStepDrivingBesideTwentyCars(benchmark::State& state)
{
	constexpr int kFrames = 200, kWarmUp = 120;
	double ns[EK_COUNT] = {}, blocks[EK_COUNT] = {};
	loadMesh();
	for (auto _ : state)
		for (int kind = 0; kind < EK_COUNT; ++kind)
		{
			KindScene scene(static_cast<E_KIND>(kind));
			for (int i = 0; i < kWarmUp; ++i)
				scene.frame();
			const std::uint64_t before = bench::mallocCalls();
			const auto start = Clock::now();
			for (int i = 0; i < kFrames; ++i)
				scene.frame();
			ns[kind] += elapsedNs(start, Clock::now());
			blocks[kind] += double(bench::mallocCalls() - before);
		}
	PhysicAttributes::unloadNavMesh();
	const double frames = double(state.iterations()) * kFrames;
	for (int kind = 0; kind < EK_COUNT; ++kind)
	{
		const std::string name = kKindNames[kind];
		state.counters[name + "_us_per_frame"] = ns[kind] / frames / 1000.0;
		state.counters[name + "_heap_blocks_per_frame"] = blocks[kind] / frames;
		if (kind != EK_CAR)
			state.counters[name + "_ratio"] = ns[EK_CAR] > 0 ? ns[kind] / ns[EK_CAR] : 0;
	}
}
BENCHMARK(BM_KindsStepDrivingBesideTwentyCars)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

BENCHMARK_MAIN();
