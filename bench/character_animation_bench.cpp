// The character animation tree against the plain work it stands for, in the same run: a masked
// blender (0.5 / 0.5) over a masked animator set and a snapshot set drives a 40-bone skeleton per
// character, beside a plain loop that sets the same 40 positions on the same nodes from flat
// arrays; "ratio" is the tree's time over the loop's, for 1, 10 and 50 characters, with the heap
// allocations per frame (0 inside a segment; a segment boundary makes the block of the segment
// after next). A second benchmark plays a clip animator from a file on
// disk with an empty cache and reports the worst frame (a cold segment boundary) beside the
// median one, with the file reads and bytes read per playback.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "Game/LumoraExtensions/CustomSceneNodeAnimator.h"
#include "MallocCounter.h"
#include "lumora/collada/CAnimationStreamingManager.h"
#include "lumora_collada/AnimatorTestSupport.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kBones = 40;
constexpr int kFrames = 60;

animatortest::Skeleton skeleton()
{
	animatortest::Skeleton s;
	s.Bones.clear();
	for (int i = 0; i < kBones; ++i)
		s.Bones.push_back("bone" + std::to_string(i));
	s.BoneCount = kBones;
	s.Segments = {{0, 250}, {250, 500}, {500, 750}, {750, 1000}, {1000, 2000}};
	return s;
}

//! The data folder with the skeleton's container and a device over it.
struct World
{
	World()
	{
		dir.write("body.bdae", skeleton().build("body.bdae"));
		device = new animatortest::StreamingDevice(dir);
	}
	~World() { device->drop(); }
	TempDir dir;
	animatortest::StreamingDevice* device;
};

//! One character: its scene and its tree.
struct Character
{
	Character(World& world, const boost::intrusive_ptr<lumora::collada::CAnimationSet>& set)
		: database("body.bdae", &lumora::collada::CColladaDatabase::DefaultFactory),
		  root(database.constructScene(world.device->getVideoDriver(), false))
	{
		auto* animation = new MaskedSceneNodeAnimatorSet(set);
		auto* snapshot = new CustomSceneNodeAnimatorSet(set);
		snapshot->bind(root);
		snapshot->capturePose();
		blender = new MaskedSceneNodeAnimatorBlender();
		blender->addChild(animation, 0);
		blender->addChild(snapshot, 0);
		blender->childParams = {&animation->params, &snapshot->params};
		animation->params.set(0, 2, true);
		animation->drop();
		snapshot->drop();
		blender->compile(nullptr);
		blender->setWeight(0, 0.5f);
		blender->setWeight(1, 0.5f);
		root->addAnimator(blender);
		blender->drop();
		for (int i = 0; i < kBones; ++i)
			bones.push_back(root->getSceneNodeFromUID(("bone" + std::to_string(i)).c_str()));
	}
	~Character() { root->drop(); }
	lumora::collada::CColladaDatabase database;
	lumora::collada::CRootSceneNode* root;
	MaskedSceneNodeAnimatorBlender* blender;
	std::vector<lumora::scene::ISceneNode*> bones;
};

void BM_CharacterTree(benchmark::State& state)
{
	World world;
	world.device->getAnimationStreamingManager()->setMaximumCacheSize(0x60000); // as the game sets it
	boost::intrusive_ptr<lumora::collada::CAnimationSet> set(new lumora::collada::CAnimationSet(), false);
	set->addAnimationLibrary("body.bdae");
	set->compile();
	{
		MaskedSceneNodeAnimatorSet probe(set);
		animatorMaskRow(0).clear();
		buildAnimatorMask(probe, 0, {"bone1", "bone2"}, 2);
	}
	std::vector<std::unique_ptr<Character>> characters;
	for (int c = 0; c < state.range(0); ++c)
		characters.push_back(std::make_unique<Character>(world, set));
	std::vector<float> flat(kBones * 3 * kFrames);
	for (std::size_t i = 0; i < flat.size(); ++i)
		flat[i] = static_cast<float>(i % 97);
	unsigned clock = 0;
	for (int warm = 0; warm < 200; ++warm)
		for (auto& character : characters)
			character->blender->animateNode(character->root, clock += 16);
	double engineNs = 0, plainNs = 0;
	std::uint64_t allocations = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = bench::mallocCalls();
		const auto start = Clock::now();
		for (int f = 0; f < kFrames; ++f)
		{
			clock += 16;
			for (auto& character : characters)
				character->blender->animateNode(character->root, clock);
		}
		const auto middle = Clock::now();
		allocations += bench::mallocCalls() - before;
		for (int f = 0; f < kFrames; ++f)
			for (auto& character : characters)
				for (int b = 0; b < kBones; ++b)
				{
					const float* p = &flat[static_cast<std::size_t>((f * kBones + b) * 3)];
					character->bones[static_cast<std::size_t>(b)]->setPosition({p[0], p[1], p[2]});
				}
		const auto end = Clock::now();
		engineNs += elapsedNs(start, middle);
		plainNs += elapsedNs(middle, end);
		benchmark::DoNotOptimize(characters.front()->bones.back()->getPosition());
	}
	reportRatio(state, engineNs, plainNs, double(kFrames) * double(state.range(0)), "character_frames");
	const double frames = double(state.iterations()) * kFrames;
	state.counters["ms_per_frame"] = engineNs / frames / 1e6;
	state.counters["plain_ms_per_frame"] = plainNs / frames / 1e6;
	state.counters["allocs_per_frame"] = double(allocations) / frames;
	animatorMaskRow(0).clear();
}

void BM_ColdSegmentBoundary(benchmark::State& state)
{
	World world;
	world.device->getAnimationStreamingManager()->setMaximumCacheSize(0);
	double worst = 0, steady = 0, reads = 0, bytes = 0;
	for (auto _ : state)
	{
		world.device->Files->Counts = {};
		animatortest::Scene scene(*world.device, "body.bdae");
		std::vector<double> frames;
		for (unsigned clock = 0; clock <= 2000; clock += 16)
		{
			const auto start = Clock::now();
			scene.Animator->animateNode(scene.Root, clock);
			frames.push_back(elapsedNs(start, Clock::now()));
		}
		std::sort(frames.begin(), frames.end());
		worst += frames.back();
		steady += frames[frames.size() / 2];
		reads += world.device->Files->Counts.Reads;
		bytes += static_cast<double>(world.device->Files->Counts.Bytes);
	}
	const double runs = double(state.iterations());
	state.counters["worst_frame_us"] = worst / runs / 1e3;
	state.counters["median_frame_us"] = steady / runs / 1e3;
	state.counters["file_reads_per_playback"] = reads / runs;
	state.counters["bytes_read_per_playback"] = bytes / runs;
}
} // namespace

BENCHMARK(BM_CharacterTree)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColdSegmentBoundary)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
