// The animator tree's requests against the plain work they stand for, in the same run: each request
// is the tree's play (which re-points its slots through configure and sets clips, times, speeds,
// weights and params on the leaves and blenders of the configuration it picks), over the five kinds
// of request a character makes in turn; the reference sets the same clip, loop, speed and start
// time on one bare timeline controller over the same clips. "ratio" is the tree's time over the
// reference's; allocs_per_request counts the heap blocks asked for during the requests (0 by
// design: every configuration is built before the first request).
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "game/animation/AnimatorTreeTestSupport.h"
#include "lumora/collada/CTimelineController.h"

namespace
{
using namespace animatortreetest;
using Clock = std::chrono::steady_clock;
constexpr int kRequests = 1000;

struct SKindOfRequest
{
	AnimationRequest Base;
	bool HasUpper;
	AnimationRequest Upper;
	int CrossFadeMs;
	int BlendMode;
};

void BM_TreeRequests(benchmark::State& state)
{
	TreeWorld world(true);
	Figure figure(world);
	const SKindOfRequest kinds[] = {
		{request(1, ED_PRIMARY), false, {}, 125, 1},
		{request(1, ED_KEEPS_UPPER, 3), true, request(4, ED_UPPER, 4), 0, 2},
		{request(5, ED_KEEPS_UPPER, 5), true, request(2, ED_DIRECTIONAL_UP, 1), 250, 8},
		{request(3, ED_DIRECTIONAL, 2), false, {}, 60, 4},
		{request(6, ED_ONCE, 106, false), false, {}, 0, 1},
	};
	lumora::collada::CColladaDatabase database("anim.bdae", &lumora::collada::CColladaDatabase::DefaultFactory);
	auto* bare = new lumora::collada::CTimelineController();
	bare->setClipLibrary(database.getAnimationClipLibrary());
	for (int warm = 0; warm < 50; ++warm)
	{
		const SKindOfRequest& k = kinds[warm % 5];
		figure.tree.play(false, k.Base, k.CrossFadeMs, k.HasUpper ? &k.Upper : nullptr, k.BlendMode);
		figure.frame(16);
	}
	double engineNs = 0, plainNs = 0;
	std::uint64_t allocations = 0;
	int n = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = bench::mallocCalls();
		const auto start = Clock::now();
		for (int r = 0; r < kRequests; ++r)
		{
			const SKindOfRequest& k = kinds[(n + r) % 5];
			figure.tree.play(false, k.Base, k.CrossFadeMs, k.HasUpper ? &k.Upper : nullptr, k.BlendMode);
		}
		const auto middle = Clock::now();
		allocations += bench::mallocCalls() - before;
		for (int r = 0; r < kRequests; ++r)
		{
			const SKindOfRequest& k = kinds[(n + r) % 5];
			bare->setClip(k.Base.clip);
			bare->setLoop(k.Base.loop);
			bare->setSpeed(k.Base.speed);
			bare->jumpTo(bare->getCurrentClipStart());
		}
		const auto end = Clock::now();
		n += kRequests;
		engineNs += elapsedNs(start, middle);
		plainNs += elapsedNs(middle, end);
		benchmark::DoNotOptimize(bare->getCurrentTime());
		benchmark::DoNotOptimize(figure.tree.getConfiguration());
	}
	reportRatio(state, engineNs, plainNs, kRequests, "requests");
	state.counters["allocs_per_request"] = double(allocations) / (double(state.iterations()) * kRequests);
	bare->drop();
}

} // namespace

BENCHMARK(BM_TreeRequests)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
