// The blast's damage query where 100 shapes overlap its box (each a small box owned by an object
// that takes the damage), plain and fire, beside the bare world query of the same box with a walk
// of the owners it gives (counter "ratio" = blast time / bare query time; target 2). Heap blocks
// per blast are counted (counter "heap_blocks_per_blast", expected 0).
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "Game/Weapon/Explosion.h"
#include "Game/World/LevelObject.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "lumora/os/Printer.h"
#include "physics/b2Body.h"
#include "physics/b2Shape.h"
#include "physics/b2ShapeDef.h"
#include "physics/b2World.h"

namespace
{
using Clock = std::chrono::steady_clock;
using lumora::core::vector3df;

constexpr int kTargets = 100;
constexpr float kRadius = 400.0f;
constexpr int kBlasts = 64;

//! Keeps the damage it is dealt, nothing else.
class Target : public LevelObject
{
public:
	int applyDamage(int amount, int, LevelObject*) override
	{
		taken += amount;
		return 0;
	}
	long taken = 0;
};

//! Ten by ten targets 60 units apart round the origin: all inside a 400-unit blast's box.
struct SWorld
{
	std::vector<std::unique_ptr<Target>> targets;
	LevelObject source;

	SWorld()
	{
		lumora::os::Printer::Logger = nullptr;
		PhysicAttributes::createWorld();
		LevelObject::resetModelTables();
		physics::b2World* world = PhysicAttributes::world();
		for (int i = 0; i < kTargets; ++i)
		{
			targets.emplace_back(new Target());
			const vector3df at(-270.0f + 60.0f * float(i % 10), -270.0f + 60.0f * float(i / 10), 0.0f);
			targets.back()->setPosition(at);
			physics::b2BodyDef def;
			def.position.Set(at.X / 100.0f, at.Y / 100.0f);
			physics::b2Body* body = world->CreateBody(&def);
			body->SetUserData(new PhysicsBodyData(targets.back().get(), -999999.0f, 999999.0f, 0, 0, 0, -1, 0, 0));
			physics::b2PolygonDef shape;
			shape.SetAsBox(0.1f, 0.1f);
			body->CreateShape(&shape);
		}
		source.setPosition(vector3df(5.0f, 5.0f, 0.0f));
	}
};

SWorld& theWorld()
{
	static SWorld world;
	return world;
}

//! The bare reference: the box query and the owner of every shape it gives.
std::uintptr_t bareQuery(physics::b2World& world, const vector3df& at, float radius)
{
	physics::b2AABB box;
	box.lowerBound.Set((at.X - radius) / 100.0f, (at.Y - radius) / 100.0f);
	box.upperBound.Set((at.X + radius) / 100.0f, (at.Y + radius) / 100.0f);
	physics::b2Shape* shapes[Explosion::kMaxBlastShapes];
	const int count = world.Query(box, shapes, Explosion::kMaxBlastShapes);
	std::uintptr_t sum = 0;
	for (int i = 0; i < count; ++i)
		sum += reinterpret_cast<std::uintptr_t>(static_cast<PhysicsBodyData*>(shapes[i]->GetBody()->GetUserData())->owner);
	return sum;
}

void BM_BlastBesideBareQuery(benchmark::State& state)
{
	SWorld& w = theWorld();
	physics::b2World& world = *PhysicAttributes::world();
	const bool fire = state.range(0) != 0;
	// The fire blast's box reaches three radii: the reference queries the same box.
	const float reach = fire ? 3.0f * kRadius : kRadius;
	double engineNs = 0, plainNs = 0;
	std::uint64_t blocks = 0, blasts = 0;
	std::uintptr_t sum = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = bench::mallocCalls();
		Clock::time_point start = Clock::now();
		for (int i = 0; i < kBlasts; ++i)
			Explosion::applyBlast(&w.source, nullptr, w.source.getPosition(), kRadius, 100, fire);
		engineNs += elapsedNs(start, Clock::now());
		blocks += bench::mallocCalls() - before;
		blasts += kBlasts;
		start = Clock::now();
		for (int i = 0; i < kBlasts; ++i)
			sum += bareQuery(world, w.source.getPosition(), reach);
		plainNs += elapsedNs(start, Clock::now());
	}
	benchmark::DoNotOptimize(sum);
	reportRatio(state, engineNs, plainNs, double(kBlasts), "blasts");
	state.counters["heap_blocks_per_blast"] = blasts ? double(blocks) / double(blasts) : 0.0;
	state.counters["damage_per_blast"] = blasts ? double(w.targets.front()->taken) / double(blasts) : 0.0;
}
BENCHMARK(BM_BlastBesideBareQuery)->ArgNames({"fire"})->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
