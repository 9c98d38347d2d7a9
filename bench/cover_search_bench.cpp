// The characters' cover search where 100 cover boxes overlap the searched square, against the bare
// box query it starts with, in the same run: a character stands among a 10 x 10 grid of small cover
// boxes, all inside its 350-unit square; each round it searches for cover (the query, then every
// shape's checks and segment test), and the same box query runs alone. "ratio" is the search's time
// over the query's (target 3).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "Game/World/PhysicsBodyData.h"
#include "game/characters/CharacterMovementRig.h"
#include "physics/b2Collision.h"

namespace
{
using Clock = std::chrono::steady_clock;
using lumora::core::vector3df;
namespace rig = movementrig;
constexpr int kGrid = 10;
constexpr float kSpacing = 60.0f;
constexpr float kBoxHalf = 15.0f;
//! The search's square and the most shapes it takes (physics units).
constexpr float kSearchHalf = 3.5f;
constexpr int kMaxShapes = 100;
constexpr int kRounds = 100;
//! Flag of a level object that may shelter characters.
constexpr std::uint16_t kCoverFlag = 0x2000;

physics::b2Body* coverBox(LevelObject& owner, float cx, float cy)
{
	owner.setFlags(kCoverFlag);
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

void BM_CoverSearch(benchmark::State& state)
{
	PhysicAttributes::createWorld();
	rig::registerCategories();
	{
		rig::Rig figures;
		// The character stands between the grid's rows, so no box holds it.
		Character& seeker = figures.add(vector3df(kSpacing / 2, kSpacing / 2, 0));
		seeker.createBody();
		std::vector<std::unique_ptr<LevelObject>> owners;
		const float first = -kSpacing * (kGrid - 1) / 2;
		for (int i = 0; i < kGrid * kGrid; ++i)
		{
			owners.push_back(std::make_unique<LevelObject>());
			coverBox(*owners.back(), first + kSpacing * float(i % kGrid), first + kSpacing * float(i / kGrid));
		}
		physics::b2World* world = PhysicAttributes::world();
		const physics::b2Vec2 at = seeker.body->GetPosition();
		physics::b2AABB box;
		box.lowerBound.Set(at.x - kSearchHalf, at.y - kSearchHalf);
		box.upperBound.Set(at.x + kSearchHalf, at.y + kSearchHalf);
		physics::b2Shape* shapes[kMaxShapes];
		if (world->Query(box, shapes, kMaxShapes) < kMaxShapes)
			state.SkipWithError("the boxes do not fill the search");
		seeker.updateCover();
		if (seeker.coverFound == 0)
			state.SkipWithError("the search finds no cover");
		double searchNs = 0, queryNs = 0;
		for (auto _ : state)
		{
			const auto start = Clock::now();
			for (int r = 0; r < kRounds; ++r)
				seeker.updateCover();
			const auto searched = Clock::now();
			for (int r = 0; r < kRounds; ++r)
				benchmark::DoNotOptimize(world->Query(box, shapes, kMaxShapes));
			const auto queried = Clock::now();
			searchNs += elapsedNs(start, searched);
			queryNs += elapsedNs(searched, queried);
		}
		reportRatio(state, searchNs, queryNs, kRounds, "searches");
		std::printf("cover search / box query: %.2f (target 3)\n", queryNs > 0 ? searchNs / queryNs : 0.0);
		seeker.releaseCover();
	}
	LevelObject::resetModelTables();
	PhysicAttributes::destroyWorld();
}
BENCHMARK(BM_CoverSearch)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
