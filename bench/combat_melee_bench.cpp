// A melee weapon's area strike (the last combo step) where 100 characters' shapes overlap its
// box, beside the bare world query of the same box with a walk of the owners it gives (counter
// "ratio" = strike time / bare query time; target 2). Heap blocks per strike are counted (counter
// "allocs_per_call", expected 0).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "Game/Characters/Character.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "MallocCounter.h"
#include "lumora/os/Printer.h"
#include "physics/b2Body.h"
#include "physics/b2Shape.h"
#include "physics/b2ShapeDef.h"
#include "physics/b2World.h"

namespace
{
using Clock = std::chrono::steady_clock;
using lumora::core::vector3df;

constexpr int kVictims = 100;
constexpr int kMaxShapes = 100;
constexpr float kRadius = 300.0f;
constexpr float kCone = 180.0f;
constexpr int kStrikes = 64;
constexpr int kCivilians = 0;
constexpr int kGang = 2;

//! Ten by ten characters 50 units apart round the striker, each with a small disc owned by it.
struct SCrowd
{
	std::vector<std::unique_ptr<Character>> victims;
	Character striker;

	SCrowd()
	{
		lumora::os::Printer::Logger = nullptr;
		PhysicAttributes::createWorld();
		LevelObject::resetModelTables();
		FactionsManager* factions = FactionsManager::getInstance();
		factions->setRelation(kCivilians, kGang, -1);
		factions->setRelation(kGang, kCivilians, -1);
		physics::b2World* world = PhysicAttributes::world();
		for (int i = 0; i < kVictims; ++i)
		{
			victims.emplace_back(new Character());
			Character& v = *victims.back();
			v.setCategory(8);
			v.faction = kGang;
			v.health = 1000000000;
			const vector3df at(-225.0f + 50.0f * float(i % 10), -225.0f + 50.0f * float(i / 10), 0.0f);
			v.setPosition(at);
			physics::b2BodyDef def;
			def.position.Set(at.X / 100.0f, at.Y / 100.0f);
			physics::b2Body* body = world->CreateBody(&def);
			body->SetUserData(new PhysicsBodyData(&v, -999999.0f, 999999.0f, 0, 0, 0, -1, 0, 0));
			physics::b2CircleDef shape;
			shape.radius = 0.2f;
			body->CreateShape(&shape);
		}
		striker.setCategory(11);
		striker.faction = kCivilians;
		striker.setPosition(vector3df(5.0f, 5.0f, 0.0f));
	}
};

//! The bare reference: the box query and the owner of every shape it gives.
std::uintptr_t bareQuery(physics::b2World& world, const vector3df& at, float radius)
{
	physics::b2AABB box;
	box.lowerBound.Set((at.X - radius) / 100.0f, (at.Y - radius) / 100.0f);
	box.upperBound.Set((at.X + radius) / 100.0f, (at.Y + radius) / 100.0f);
	physics::b2Shape* shapes[kMaxShapes];
	const int count = world.Query(box, shapes, kMaxShapes);
	std::uintptr_t sum = 0;
	for (int i = 0; i < count; ++i)
		sum += reinterpret_cast<std::uintptr_t>(static_cast<PhysicsBodyData*>(shapes[i]->GetBody()->GetUserData())->owner);
	return sum;
}

void BM_MeleeAreaBesideBareQuery(benchmark::State& state)
{
	static SCrowd crowd;
	physics::b2World& world = *PhysicAttributes::world();
	const vector3df center = crowd.striker.getPosition();
	const vector3df facing(0.0f, -1.0f, 0.0f);
	double strikeNs = 0, plainNs = 0;
	std::uint64_t allocations = 0, strikes = 0;
	std::uintptr_t sum = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = bench::mallocCalls();
		Clock::time_point start = Clock::now();
		for (int i = 0; i < kStrikes; ++i)
			crowd.striker.damageInRadius(&crowd.striker, &center, &facing, kRadius, kCone, 20);
		strikeNs += elapsedNs(start, Clock::now());
		allocations += bench::mallocCalls() - before;
		strikes += kStrikes;
		start = Clock::now();
		for (int i = 0; i < kStrikes; ++i)
			sum += bareQuery(world, center, kRadius);
		plainNs += elapsedNs(start, Clock::now());
	}
	benchmark::DoNotOptimize(sum);
	reportRatio(state, strikeNs, plainNs, double(kStrikes), "strikes");
	state.counters["allocs_per_call"] = strikes ? double(allocations) / double(strikes) : 0.0;
	std::printf("melee area strike / bare query: %.2f (target 2), allocations per strike %.2f (target 0)\n",
				plainNs > 0 ? strikeNs / plainNs : 0.0, strikes ? double(allocations) / double(strikes) : 0.0);
}
BENCHMARK(BM_MeleeAreaBesideBareQuery)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
