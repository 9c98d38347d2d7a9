// The level objects' ray and steering test over a physics world of 2,000 static boxes (one in ten a
// ground block, one in ten a ceiling block, the rest standing boxes) and 50 moving bodies, rays of
// 500, 2,000 and 4,500 units, plain and steering, each against the bare world queries and segment
// tests of the same pieces in the same run (counter "ratio" = castRay time / reference time;
// targets 2x plain, 3x steering). Heap blocks per ray are counted (counter "heap_blocks_per_ray",
// expected 0).
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "MallocCounter.h"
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

// Physics units are 100 world units.
constexpr int kColumns = 50;
constexpr int kRows = 40;
constexpr float kSpacing = 6.0f;
constexpr float kHalfSize = 1.0f;
constexpr int kMovers = 50;
constexpr int kRays = 256;
constexpr float kPieceLength = 2000.0f;
constexpr int kMaxShapes = 100;

//! The world, made once for the program.
struct SWorld
{
	std::vector<physics::b2Body*> movers;

	SWorld()
	{
		lumora::os::Printer::Logger = nullptr;
		PhysicAttributes::createWorld();
		LevelObject::resetModelTables();
		physics::b2World* world = PhysicAttributes::world();
		for (int r = 0; r < kRows; ++r)
			for (int c = 0; c < kColumns; ++c)
			{
				const int n = r * kColumns + c;
				float bottom = 0.0f, top = 300.0f;
				if (n % 10 == 0)
				{
					bottom = -999999.0f; // a ground block
					top = 40.0f;
				}
				else if (n % 10 == 5)
				{
					bottom = 250.0f; // a ceiling block
					top = 999999.0f;
				}
				physics::b2BodyDef def;
				def.position.Set(c * kSpacing, r * kSpacing);
				physics::b2Body* body = world->CreateBody(&def);
				body->SetUserData(new PhysicsBodyData(nullptr, bottom, top, top, top, 0, -1, top, top));
				physics::b2PolygonDef shape;
				shape.SetAsBox(kHalfSize, kHalfSize);
				body->CreateShape(&shape);
			}
		for (int m = 0; m < kMovers; ++m)
		{
			physics::b2BodyDef def;
			def.position.Set(3.0f + (m % 10) * kSpacing * 4.0f, 3.0f + (m / 10) * kSpacing * 7.0f);
			physics::b2Body* body = world->CreateBody(&def);
			body->SetUserData(new PhysicsBodyData(nullptr, 0.0f, 200.0f, 200.0f, 200.0f, 0, -1, 200.0f, 200.0f));
			physics::b2CircleDef circle;
			circle.radius = 0.5f;
			circle.density = 1.0f;
			body->CreateShape(&circle);
			body->SetMassFromShapes();
			body->SetLinearVelocity(physics::b2Vec2(std::cos(float(m)) * 2.0f, std::sin(float(m)) * 2.0f));
			movers.push_back(body);
		}
	}
};

SWorld& theWorld()
{
	static SWorld world;
	return world;
}

struct SRay
{
	vector3df start, delta;
};

//! Rays from the corridors between the boxes, at a standing height, in every direction.
std::vector<SRay> rays(float length)
{
	std::vector<SRay> out;
	for (int i = 0; i < kRays; ++i)
	{
		const float x = (3.0f + (i * 7 % kColumns) * kSpacing) * 100.0f;
		const float y = (3.0f + (i * 13 % kRows) * kSpacing) * 100.0f;
		const float angle = float(i) * 0.7f;
		out.push_back({vector3df(x, y, 100.0f), vector3df(std::cos(angle), std::sin(angle), -0.02f) * length});
	}
	return out;
}

//! The bare reference: each piece's query and the segment test of every shape it gives; stops
//! at the first piece with a hit, as the ray does.
float bareRay(physics::b2World& world, const SRay& ray)
{
	const float length = ray.delta.getLength();
	const vector3df unit = ray.delta / length;
	physics::b2Shape* shapes[kMaxShapes];
	for (float covered = 0.0f; covered < length;)
	{
		const float pieceLength = std::min(kPieceLength, length - covered);
		const vector3df s = ray.start + unit * covered;
		const vector3df e = s + unit * pieceLength;
		covered += pieceLength;
		physics::b2AABB box;
		box.lowerBound.Set(std::min(s.X, e.X) / 100.0f, std::min(s.Y, e.Y) / 100.0f);
		box.upperBound.Set(std::max(s.X, e.X) / 100.0f, std::max(s.Y, e.Y) / 100.0f);
		const int count = world.Query(box, shapes, kMaxShapes);
		physics::b2Segment segment;
		segment.p1.Set(s.X / 100.0f, s.Y / 100.0f);
		segment.p2.Set(e.X / 100.0f, e.Y / 100.0f);
		float best = 1.0f;
		for (int k = 0; k < count; ++k)
		{
			float lambda = 1.0f;
			physics::b2Vec2 normal;
			if (shapes[k]->TestSegment(shapes[k]->GetBody()->GetXForm(), &lambda, &normal, segment, 1.0f) ==
					physics::e_hitCollide &&
				lambda < best)
				best = lambda;
		}
		if (best < 1.0f)
			return best;
	}
	return 1.0f;
}

void BM_CastRayBesideBareQueries(benchmark::State& state)
{
	SWorld& w = theWorld();
	physics::b2World& world = *PhysicAttributes::world();
	const float length = float(state.range(0));
	const bool steer = state.range(1) != 0;
	const std::vector<SRay> list = rays(length);
	LevelObject self;
	double engineNs = 0, plainNs = 0;
	std::uint64_t blocks = 0, casts = 0, hits = 0, plainHits = 0;
	for (auto _ : state)
	{
		// The movers move between runs, untimed.
		state.PauseTiming();
		world.Step(1.0f / 60.0f, 10);
		state.ResumeTiming();
		const std::uint64_t before = bench::mallocCalls();
		Clock::time_point start = Clock::now();
		for (const SRay& ray : list)
		{
			vector3df hit, normal, target;
			hits += self.castRay(ray.start, ray.delta, false, false, steer, &hit, &normal, nullptr,
								 steer ? &target : nullptr) == 0;
			benchmark::DoNotOptimize(hit);
		}
		engineNs += elapsedNs(start, Clock::now());
		blocks += bench::mallocCalls() - before;
		casts += list.size();
		start = Clock::now();
		for (const SRay& ray : list)
			plainHits += bareRay(world, ray) < 1.0f;
		plainNs += elapsedNs(start, Clock::now());
	}
	reportRatio(state, engineNs, plainNs, double(list.size()), "rays");
	state.counters["heap_blocks_per_ray"] = casts ? double(blocks) / double(casts) : 0.0;
	state.counters["hit_share"] = casts ? double(hits) / double(casts) : 0.0;
	state.counters["plain_hit_share"] = casts ? double(plainHits) / double(casts) : 0.0;
	(void)w;
}
BENCHMARK(BM_CastRayBesideBareQueries)
	->ArgNames({"units", "steer"})
	->ArgsProduct({{500, 2000, 4500}, {0, 1}})
	->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
