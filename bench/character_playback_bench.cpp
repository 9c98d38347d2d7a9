// A character's animation playback against the tree evaluation it wraps, in the same run: 50
// characters walk (root motion moving their body) with a wave on the upper layer, and each frame
// runs CharacterAnimation::update on every one of them; beside it 50 more characters of the same
// tree and clips get only the tree's animateNode at the same clock. "ratio" is the playback's
// time over the bare evaluation's (target 1.3), with the heap allocations per frame of the
// playback (0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchRatio.h"
#include "Game/World/PhysicAttributes.h"
#include "MallocCounter.h"
#include "game/animation/CharacterAnimationTestSupport.h"
#include "physics/b2Body.h"
#include "physics/b2World.h"

namespace
{
using Clock = std::chrono::steady_clock;
using namespace charanimtest;
constexpr int kCharacters = 50;
constexpr int kFrames = 60;
constexpr int kFrameMs = 16;

void BM_CharacterPlayback(benchmark::State& state)
{
	PhysicAttributes::createWorld();
	{
		Rig rig;
		physics::b2BodyDef def;
		def.massData.mass = 1.0f;
		std::vector<CharacterAnimation*> played, bare;
		for (int i = 0; i < 2 * kCharacters; ++i)
		{
			Rig::SBody& body = rig.add();
			CharacterAnimation& anim = body.character.animation;
			anim.play(request(ED_WALK), 0);
			anim.play(request(ED_WAVE), 0);
			if (i < kCharacters)
			{
				body.character.body = PhysicAttributes::world()->CreateBody(&def);
				played.push_back(&anim);
			}
			else
				bare.push_back(&anim);
		}
		std::uint32_t clock = 0;
		for (int warm = 0; warm < 100; ++warm)
		{
			clock += kFrameMs;
			for (CharacterAnimation* anim : played)
				anim->update(kFrameMs);
			for (CharacterAnimation* anim : bare)
				anim->tree.animateNode(anim->owner->getSceneNode(), clock);
		}
		double engineNs = 0, plainNs = 0;
		std::uint64_t allocations = 0;
		for (auto _ : state)
		{
			const std::uint64_t before = bench::mallocCalls();
			const auto start = Clock::now();
			for (int f = 0; f < kFrames; ++f)
				for (CharacterAnimation* anim : played)
					anim->update(kFrameMs);
			const auto middle = Clock::now();
			allocations += bench::mallocCalls() - before;
			for (int f = 0; f < kFrames; ++f)
			{
				clock += kFrameMs;
				for (CharacterAnimation* anim : bare)
					anim->tree.animateNode(anim->owner->getSceneNode(), clock);
			}
			const auto end = Clock::now();
			engineNs += elapsedNs(start, middle);
			plainNs += elapsedNs(middle, end);
			benchmark::DoNotOptimize(played.front()->rootMotion[0]);
		}
		reportRatio(state, engineNs, plainNs, double(kFrames) * kCharacters, "character_frames");
		const double frames = double(state.iterations()) * kFrames;
		state.counters["ms_per_frame"] = engineNs / frames / 1e6;
		state.counters["plain_ms_per_frame"] = plainNs / frames / 1e6;
		state.counters["allocs_per_frame"] = double(allocations) / frames;
		for (CharacterAnimation* anim : played)
			PhysicAttributes::world()->DestroyBody(anim->owner->body);
	}
	PhysicAttributes::destroyWorld();
}
} // namespace

BENCHMARK(BM_CharacterPlayback)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
