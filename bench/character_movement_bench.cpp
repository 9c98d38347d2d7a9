// The movement step of walking characters against the steering rays it casts, in the same run: 50
// characters each walk down their own lane round a 400 x 100 box, and each frame runs their
// movement step (steering ray, turn, locomotion request, animation update) and, after the physics
// step, their body sync; beside it the same steering rays are cast alone from the same places.
// "ratio" is the movement step's time over the rays' (target 2), with the heap blocks the
// movement step asks for per frame (0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "game/characters/CharacterMovementRig.h"

namespace
{
using Clock = std::chrono::steady_clock;
using lumora::core::vector3df;
namespace rig = movementrig;
constexpr int kCharacters = 50;
constexpr int kFrames = 60;
constexpr int kFrameMs = 16;
constexpr float kLaneWidth = 1000.0f;
const vector3df kStart(0, -600, 0);
const vector3df kEnd(0, 600, 0);

vector3df laneOffset(int lane)
{
	return vector3df(kLaneWidth * float(lane), 0, 0);
}

//! Where the steering ray of a walker starts: its hips, lowered halfway to its feet.
vector3df rayOrigin(const Character& walker)
{
	const vector3df position = walker.getPosition();
	vector3df origin = walker.animation.rootBone->getAbsolutePosition();
	origin.Z -= 0.5f * (origin.Z - position.Z);
	return origin;
}

void BM_CharacterMovement(benchmark::State& state)
{
	PhysicAttributes::createWorld();
	rig::registerCategories();
	{
		rig::Rig figures;
		std::vector<Character*> walkers;
		for (int i = 0; i < kCharacters; ++i)
		{
			rig::staticBox(laneOffset(i).X, 0, 200, 50);
			Character& walker = figures.add(kStart + laneOffset(i));
			walker.createBody();
			walker.setDestination(kEnd + laneOffset(i), 50);
			walkers.push_back(&walker);
		}
		physics::b2World* world = PhysicAttributes::world();
		auto frame = [&](double& movementNs, double& raysNs, std::uint64_t& allocations) {
			const std::uint64_t before = bench::mallocCalls();
			const auto start = Clock::now();
			for (Character* walker : walkers)
				rig::stepWalker(*walker, kFrameMs);
			const auto stepped = Clock::now();
			allocations += bench::mallocCalls() - before;
			world->Step(kFrameMs / 1000.0f, 10);
			const std::uint64_t beforeSync = bench::mallocCalls();
			const auto syncStart = Clock::now();
			for (Character* walker : walkers)
				walker->syncFromBody();
			const auto synced = Clock::now();
			allocations += bench::mallocCalls() - beforeSync;
			for (Character* walker : walkers)
			{
				const vector3df origin = rayOrigin(*walker);
				vector3df hit;
				vector3df around;
				benchmark::DoNotOptimize(walker->castRay(origin, walker->destination - origin, false, false, true, &hit,
					nullptr, nullptr, &around));
			}
			const auto cast = Clock::now();
			movementNs += elapsedNs(start, stepped) + elapsedNs(syncStart, synced);
			raysNs += elapsedNs(synced, cast);
			// Walkers that got there start their lane again.
			for (int i = 0; i < kCharacters; ++i)
				if (walkers[i]->hasArrivedFlag() != 0)
				{
					walkers[i]->setPosition(kStart + laneOffset(i));
					walkers[i]->setDestination(kEnd + laneOffset(i), 50);
				}
		};
		double warmNs = 0, warmRays = 0;
		std::uint64_t warmAllocations = 0;
		for (int warm = 0; warm < 100; ++warm)
			frame(warmNs, warmRays, warmAllocations);
		double movementNs = 0, raysNs = 0;
		std::uint64_t allocations = 0;
		for (auto _ : state)
			for (int f = 0; f < kFrames; ++f)
				frame(movementNs, raysNs, allocations);
		reportRatio(state, movementNs, raysNs, double(kFrames) * kCharacters, "character_frames");
		state.counters["allocations_per_frame"] = double(allocations) / (double(state.iterations()) * kFrames);
		std::printf("movement step / steering rays: %.2f (target 2), %.2f heap blocks per frame\n",
			raysNs > 0 ? movementNs / raysNs : 0.0, double(allocations) / (double(state.iterations()) * kFrames));
	}
	LevelObject::resetModelTables();
	PhysicAttributes::destroyWorld();
}
BENCHMARK(BM_CharacterMovement)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
