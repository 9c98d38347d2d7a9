// The non-player characters' frame against the engine's animation evaluation of the same models, in
// the same run: 30, 60 and 100 shown NPCs of the town's behaviours (a cop in five) over the walking
// figure, each playing its walk, run 1,000 frames; each frame times their whole per-frame update and
// then, for the same characters, the animator tree's evaluation alone (animateNode at the frame's
// clock). The counters are the median and the
// 99th percentile of the frames (ms) of both, and "ratio", the frame's median over the animation's
// (target 2).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "BenchRatio.h"
#include "Game/AI/WantedLevelManager.h"
#include "game/ai/NpcRig.h"

namespace
{
using Clock = std::chrono::steady_clock;
using lumora::core::vector3df;
namespace rig = movementrig;
constexpr int kFrames = 1000;
constexpr int kFrameMs = 16;
constexpr int kCopEvery = 5;
constexpr int kColumns = 10;
constexpr float kSpacing = 300.0f;
//! The walk's id in the figure's table.
constexpr int kWalkId = 5;

double percentile(std::vector<double> values, double p)
{
	if (values.empty())
		return 0;
	std::sort(values.begin(), values.end());
	const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(p * double(values.size() - 1) + 0.5));
	return values[at];
}

void BM_NpcFrame(benchmark::State& state)
{
	const int count = static_cast<int>(state.range(0));
	rig::registerCategories();
	Character::fireEffectsEnabled = false;
	{
		rig::Rig figures;
		if (!npcrig::loadTownTables(figures))
			state.SkipWithError("the sample pack's tables are missing");
		std::vector<NPC*> npcs;
		for (int i = 0; i < count; ++i)
		{
			const bool cop = i % kCopEvery == 0;
			const vector3df at(kSpacing * float(i % kColumns), kSpacing * float(i / kColumns), 0.0f);
			NPC& npc = npcrig::add(figures, at, cop ? npcrig::st::kBehaviourCop : npcrig::st::kBehaviourPedestrian,
								   cop ? npcrig::st::kFactionPolice : npcrig::st::kFactionCivilians);
			rig::Rig::play(npc, kWalkId);
			npcs.push_back(&npc);
		}
		WantedLevelManager::getInstance()->setLevel(1);
		std::vector<double> frameMs, animationMs;
		std::uint32_t clock = 0;
		for (auto _ : state)
		{
			frameMs.clear();
			animationMs.clear();
			for (int f = 0; f < kFrames; ++f)
			{
				const auto start = Clock::now();
				for (NPC* npc : npcs)
					npc->updateFrame(kFrameMs);
				const auto framed = Clock::now();
				clock += kFrameMs;
				for (NPC* npc : npcs)
					npc->animation.tree.animateNode(npc->getSceneNode(), clock);
				const auto animated = Clock::now();
				frameMs.push_back(elapsedNs(start, framed) / 1e6);
				animationMs.push_back(elapsedNs(framed, animated) / 1e6);
				// Walkers that stopped walk again, so every frame animates a walk.
				for (NPC* npc : npcs)
					if (npc->animation.base.animationId != kWalkId)
						rig::Rig::play(*npc, kWalkId);
			}
		}
		const double median = percentile(frameMs, 0.5), p99 = percentile(frameMs, 0.99);
		const double animationMedian = percentile(animationMs, 0.5), animationP99 = percentile(animationMs, 0.99);
		state.counters["frame_median_ms"] = median;
		state.counters["frame_p99_ms"] = p99;
		state.counters["animation_median_ms"] = animationMedian;
		state.counters["animation_p99_ms"] = animationP99;
		state.counters["ratio"] = animationMedian > 0 ? median / animationMedian : 0;
		std::printf("%d NPCs: frame median %.3f ms, p99 %.3f ms; animation median %.3f ms, p99 %.3f ms; ratio %.2f "
					"(target 2)\n",
					count, median, p99, animationMedian, animationP99, animationMedian > 0 ? median / animationMedian : 0.0);
		npcrig::releaseTownTables();
	}
	Character::fireEffectsEnabled = true;
	LevelObject::resetModelTables();
}
BENCHMARK(BM_NpcFrame)->Arg(30)->Arg(60)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
