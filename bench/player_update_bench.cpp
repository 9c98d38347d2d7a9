// The current player's per-frame update with its body's shapes refiltered every frame (as the
// update is written) beside the same update refiltering only after a filter change, in the same
// run: one player with its disc in a world of 50 other discs, 60 frames of 16 ms. "ratio" is the
// every-frame update's time over the other's (target 1.5), with the heap blocks the update asks
// for per frame (0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "Game/AI/NPC.h"
#include "Game/Player/Player.h"
#include "Game/Player/PlayerUpdateGlobals.h"
#include "Game/World/PhysicAttributes.h"

namespace
{
using Clock = std::chrono::steady_clock;
using lumora::core::vector3df;
constexpr int kOthers = 50;
constexpr int kFrames = 60;
constexpr int kFrameMs = 16;

void BM_PlayerUpdateRefilter(benchmark::State& state)
{
	PhysicAttributes::createWorld();
	{
		std::vector<NPC*> others;
		for (int i = 0; i < kOthers; ++i)
		{
			auto* other = new NPC();
			other->setPosition(vector3df(100.0f * float(i), 500.0f, 0.0f));
			other->createBody();
			others.push_back(other);
		}
		Player player;
		player.setPosition(vector3df(0.0f, 0.0f, 0.0f));
		auto run = [&](bool everyFrame, std::uint64_t& allocations) {
			gPlayerRefilterEveryFrame = everyFrame;
			const auto start = Clock::now();
			for (int frame = 0; frame < kFrames; ++frame)
			{
				player.setPosition(vector3df(float(frame % 10), 0.0f, 0.0f));
				const std::uint64_t before = bench::mallocCalls();
				player.update(kFrameMs);
				allocations += bench::mallocCalls() - before;
			}
			return elapsedNs(start, Clock::now());
		};
		std::uint64_t allocations = 0;
		std::uint64_t ignored = 0;
		run(true, ignored);
		double everyNs = 0;
		double changedNs = 0;
		for (auto _ : state)
		{
			everyNs += run(true, allocations);
			changedNs += run(false, ignored);
		}
		gPlayerRefilterEveryFrame = true;
		reportRatio(state, everyNs, changedNs, kFrames, "frames");
		state.counters["allocations_per_frame"] =
			double(allocations) / (double(state.iterations()) * double(kFrames));
		for (NPC* other : others)
			delete other;
	}
	PhysicAttributes::destroyWorld();
}
BENCHMARK(BM_PlayerUpdateRefilter)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
