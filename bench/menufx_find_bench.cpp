// RenderFX::Find over a writer-made menu movie of 500 clips (branching 3, six levels), every path
// 3 to 6 names deep, beside an std::unordered_map lookup of the same full paths in the same run:
// lookups per millisecond of each, the ratio, and heap allocations per 1,000 lookups after the
// warm-up (0 expected: the search reuses its arrays).
#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "fixtures/MenuMovieWriter.h"
#include "MallocCounter.h"
#include "menufx/RenderFX.h"
#include "vecta/null_render_handler.h"
#include "vecta/player.h"
#include "vecta/qs_file.h"
#include "vecta/tag_loaders.h"

namespace
{

using Clock = std::chrono::steady_clock;
const int kClips = 500;

std::vector<std::uint8_t>& movieBytes()
{
	static std::vector<std::uint8_t> s_bytes;
	return s_bytes;
}

struct SNode
{
	int parent;
	int depth;
	std::string path;
};

// Breadth first, three children each, until kClips clips exist; their full paths.
std::vector<menu_movie::SMenuClip> buildTree(std::vector<SNode>& nodes)
{
	nodes.clear();
	for (int i = 0; i < kClips; ++i)
	{
		const int parent = i < 3 ? -1 : (i - 3) / 3;
		const std::string name = "c" + std::to_string(i);
		nodes.push_back(SNode{parent, parent < 0 ? 1 : nodes[parent].depth + 1,
			parent < 0 ? name : nodes[parent].path + "." + name});
	}
	std::vector<menu_movie::SMenuClip> clips(kClips);
	for (int i = kClips - 1; i >= 0; --i)
	{
		clips[i].name = "c" + std::to_string(i);
		for (int c = 3 * i + 3; c < 3 * i + 6 && c < kClips; ++c)
			clips[i].children.push_back(clips[c]);
	}
	return {clips[0], clips[1], clips[2]};
}

void BM_FindBesideAMap(benchmark::State& state)
{
	vecta::ensure_loaders_registered();
	RenderFX::InitializationParameters parameters{};
	RenderFX::Initialize(parameters);
	std::vector<SNode> nodes;
	movieBytes() = menu_movie::MenuMovieBuilder().build(buildTree(nodes));
	vecta::register_file_opener_callback(
		[](const char*) { return vecta::get_memory_file(movieBytes().data(), static_cast<int>(movieBytes().size())); });
	vecta::null_render_handler render;
	RenderFX fx;
	if (!fx.Load("find-bench.swf"))
	{
		state.SkipWithError("the movie did not load");
		return;
	}

	std::vector<std::string> paths;
	std::unordered_map<std::string, vecta::character*> map;
	for (const SNode& n : nodes)
	{
		if (n.depth < 3)
			continue;
		paths.push_back(n.path);
		map[n.path] = fx.Find(n.path.c_str());
	}
	for (const std::string& p : paths) // warm-up: the search arrays reach their size
		benchmark::DoNotOptimize(fx.Find(p.c_str()));

	double findNs = 0, mapNs = 0;
	std::uint64_t allocations = 0, lookups = 0, missing = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = bench::mallocCalls();
		Clock::time_point start = Clock::now();
		for (const std::string& p : paths)
		{
			vecta::character* found = fx.Find(p.c_str());
			missing += found ? 0 : 1;
			benchmark::DoNotOptimize(found);
		}
		findNs += elapsedNs(start, Clock::now());
		allocations += bench::mallocCalls() - before;
		start = Clock::now();
		for (const std::string& p : paths)
			benchmark::DoNotOptimize(map.find(p));
		mapNs += elapsedNs(start, Clock::now());
		lookups += paths.size();
	}
	reportRatio(state, findNs, mapNs, double(paths.size()), "lookups");
	state.counters["allocations_per_1000_lookups"] = lookups ? allocations * 1000.0 / double(lookups) : 0.0;
	state.counters["missing"] = double(missing);
	fx.Unload();
	vecta::register_file_opener_callback(nullptr);
}
BENCHMARK(BM_FindBesideAMap)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
