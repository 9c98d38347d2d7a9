// The flame weapon's cone where 100 shapes overlap its square, against the bare box query it starts
// with, in the same run: the holder stands among a 10 x 10 grid of small boxes, each owned by an
// enabled object, all inside the cone's 500-unit square; each round the cone runs (the query, then
// every shape's owner, direction and damage), and the same box query runs alone. "ratio" is the
// cone's time over the query's (target 2); "allocs_per_call" counts heap blocks per cone (target 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "Game/Characters/Character.h"
#include "Game/Weapon/Weapon.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "physics/b2Body.h"
#include "physics/b2Collision.h"
#include "physics/b2ShapeDef.h"
#include "physics/b2World.h"

namespace
{
using Clock = std::chrono::steady_clock;
using lumora::core::vector3df;
constexpr int kGrid = 10;
constexpr float kSpacing = 80.0f;
constexpr float kBoxHalf = 10.0f;
constexpr float kRange = 500.0f;
constexpr int kMaxShapes = 100;
constexpr int kRounds = 100;

physics::b2Body* ownedBox(LevelObject& owner, float cx, float cy)
{
	owner.setEnabled(true);
	owner.setPosition(vector3df(cx, cy, 0.0f));
	physics::b2BodyDef def;
	def.position.Set(cx / 100.0f, cy / 100.0f);
	physics::b2Body* body = PhysicAttributes::world()->CreateBody(&def);
	body->SetUserData(new PhysicsBodyData(&owner, -100.0f, 300.0f, 0.0f, 0.0f, 0, -1, 0.0f, 0.0f));
	physics::b2PolygonDef shape;
	shape.SetAsBox(kBoxHalf / 100.0f, kBoxHalf / 100.0f);
	body->CreateShape(&shape);
	return body;
}

void BM_FlameCone(benchmark::State& state)
{
	PhysicAttributes::createWorld();
	{
		Character holder;
		holder.setCategory(8);
		Weapon flame;
		flame.setType(10);
		std::vector<std::unique_ptr<LevelObject>> owners;
		std::vector<physics::b2Body*> bodies;
		const float first = -kSpacing * (kGrid - 1) / 2;
		for (int i = 0; i < kGrid * kGrid; ++i)
		{
			owners.push_back(std::make_unique<LevelObject>());
			bodies.push_back(ownedBox(*owners.back(), first + kSpacing * float(i % kGrid) + kSpacing / 2,
									  first + kSpacing * float(i / kGrid) + kSpacing / 2));
		}
		physics::b2World* world = PhysicAttributes::world();
		physics::b2AABB box;
		box.lowerBound.Set(-kRange / 100.0f, -kRange / 100.0f);
		box.upperBound.Set(kRange / 100.0f, kRange / 100.0f);
		physics::b2Shape* shapes[kMaxShapes];
		if (world->Query(box, shapes, kMaxShapes) < kMaxShapes)
			state.SkipWithError("the boxes do not fill the cone's square");
		const vector3df origin(0, 0, 0);
		const vector3df ahead(1, 0, 0);
		double coneNs = 0, queryNs = 0;
		std::uint64_t allocations = 0;
		std::uint64_t calls = 0;
		for (auto _ : state)
		{
			const std::uint64_t before = bench::mallocCalls();
			const auto start = Clock::now();
			for (int r = 0; r < kRounds; ++r)
				flame.coneAttack(&holder, origin, ahead, kRange, 60.0f, 100);
			const auto coned = Clock::now();
			allocations += bench::mallocCalls() - before;
			calls += kRounds;
			for (int r = 0; r < kRounds; ++r)
				benchmark::DoNotOptimize(world->Query(box, shapes, kMaxShapes));
			const auto queried = Clock::now();
			coneNs += elapsedNs(start, coned);
			queryNs += elapsedNs(coned, queried);
		}
		reportRatio(state, coneNs, queryNs, kRounds, "cones");
		state.counters["allocs_per_call"] = calls > 0 ? double(allocations) / double(calls) : 0;
		std::printf("flame cone / box query: %.2f (target 2)\n", queryNs > 0 ? coneNs / queryNs : 0.0);
		for (physics::b2Body* body : bodies)
		{
			delete static_cast<PhysicsBodyData*>(body->GetUserData());
			world->DestroyBody(body);
		}
	}
	LevelObject::resetModelTables();
	PhysicAttributes::destroyWorld();
}
BENCHMARK(BM_FlameCone)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
