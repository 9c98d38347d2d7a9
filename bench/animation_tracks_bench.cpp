// Key search and track evaluation per bone channel per frame: 20 characters of 40 bones, each bone
// a rotation channel (float, 16-bit or 8-bit keys) and a float position channel, stepping 16.7 ms a
// frame over a 2 s clip with keys every 33 ms. Hinted against plain search and the shared-key cache
// on and off, beside a plain loop that interpolates the same keys from flat float arrays (the
// ratio). Each binding keeps its channel view, as the animators do: the track and arrays are
// resolved on the first frame, and every frame only confirms the block is the same.
// Counters: ns per channel, ms per frame, heap allocations per frame (expected 0).
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/ContainerWriter.h"
#include "lumora/collada/CSceneNodeTracks.h"
#include "lumora/collada/SColladaScene.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "resFile.h"

using namespace lumora;
using namespace lumora::collada;

namespace
{
constexpr int kCharacters = 20;
constexpr int kBones = 40;
constexpr int kKeys = 61; // 2 s at 30 frames per second
constexpr int kFrames = 120;
constexpr float kFrameMs = 16.7f;

//! One clip: per bone a rotation and a position animation, keys on shared 8-bit frame times.
struct Clip
{
	explicit Clip(std::int32_t rotationCode) : File(new res::File("bench.bdae"))
	{
		AnimationDataBlock block;
		std::vector<std::uint8_t> frames;
		for (int k = 0; k < kKeys; ++k)
			frames.push_back(static_cast<std::uint8_t>(k));
		block.add(AnimationDataBlock::u8(frames), kKeys);
		std::vector<SAnimationLayout> layouts;
		for (int b = 0; b < kBones; ++b)
		{
			std::vector<float> rotations, positions;
			for (int k = 0; k < kKeys; ++k)
			{
				const float angle = 0.05f * static_cast<float>(k + b);
				rotations.insert(rotations.end(), {0.0f, 0.0f, std::sin(angle * 0.5f), std::cos(angle * 0.5f)});
				positions.insert(positions.end(), {static_cast<float>(k), static_cast<float>(b), 0.5f});
			}
			for (float r : rotations)
				RotationFloats.push_back(r);
			for (float p : positions)
				PositionFloats.push_back(p);
			SAnimationLayout rotation;
			rotation.Channels.resize(1);
			rotation.Channels[0].Type = 5;
			rotation.Channels[0].KeyTimeFormat = 1;
			rotation.Channels[0].ValueArray = block.add(encode(rotations, rotationCode), kKeys * 4);
			if (rotationCode != 2)
			{
				rotation.StorageCode = rotationCode;
				const float scale = rotationCode == 1 ? 1.0f / 32767.0f : 1.0f / 127.0f;
				rotation.Scales = {scale, scale, scale, scale};
				rotation.Offsets = {0, 0, 0, 0};
			}
			SAnimationLayout position;
			position.Channels.resize(1);
			position.Channels[0].Type = 1;
			position.Channels[0].KeyTimeFormat = 1;
			position.Channels[0].ValueArray = block.add(AnimationDataBlock::f32(positions), kKeys * 3);
			layouts.push_back(rotation);
			layouts.push_back(position);
		}
		Block = block.build();
		ContainerWriter container;
		const std::uint32_t root = container.reserve(180);
		container.setRoot(ContainerWriter::STarget::data(root));
		writeAnimations(container, root, layouts);
		const std::string image = container.build();
		File->setImage(image.data(), static_cast<std::uint32_t>(image.size()));
		File->Init();
		Animations = res::File::table(static_cast<SCollada*>(File->getRoot())->Animations);
		for (int a = 0; a < 2 * kBones; ++a)
			File->getObjects().set(Animations[a].Track, animation_track::sceneNodeTrack(a % 2 == 0 ? 5 : 1, a % 2 == 0 ? rotationCode : 2));
	}

	static std::string encode(const std::vector<float>& values, std::int32_t code)
	{
		if (code == 2)
			return AnimationDataBlock::f32(values);
		if (code == 1)
		{
			std::vector<std::int16_t> s;
			for (float v : values)
				s.push_back(static_cast<std::int16_t>(std::lround(v * 32767.0f)));
			return AnimationDataBlock::s16(s);
		}
		std::vector<std::int8_t> s;
		for (float v : values)
			s.push_back(static_cast<std::int8_t>(std::lround(v * 127.0f)));
		return AnimationDataBlock::s8(s);
	}

	std::unique_ptr<res::File> File;
	std::string Block;
	SAnimation* Animations = nullptr;
	std::vector<float> RotationFloats, PositionFloats;
};

struct Scene
{
	Scene() : Nodes(kCharacters * kBones), Hints(kCharacters * kBones * 2, 0), Views(kCharacters * kBones * 2) {}
	std::vector<scene::CEmptySceneNode> Nodes;
	std::vector<std::int32_t> Hints;
	//! Per binding, as the animators keep them: resolved on the first frame, checked every frame.
	std::vector<SChannelView> Views;
};

//! One frame of every character through the tracks.
void animateFrame(const Clip& clip, Scene& scene, std::int32_t time, bool hinted, bool cached)
{
	for (int c = 0; c < kCharacters; ++c)
	{
		SKeyFrameCache cache;
		cache.reset(cached);
		for (int a = 0; a < 2 * kBones; ++a)
		{
			SChannelView& view = scene.Views[c * 2 * kBones + a];
			view.refresh(&clip.Animations[a], clip.Block.data(), static_cast<std::uint32_t>(clip.Block.size()), 1);
			const SAnimationAccessor accessor(view, &cache);
			scene::ISceneNode* node = &scene.Nodes[c * kBones + a / 2];
			if (hinted)
				accessor.applyValue(time, node, nullptr, scene.Hints[c * 2 * kBones + a], true);
			else
				accessor.getTrack()->applyValue(accessor, time, node, nullptr, true);
		}
	}
}

//! The same frame from flat float arrays: linear search-free key index, lerp and normalised lerp.
void plainFrame(const Clip& clip, Scene& scene, float time)
{
	const float frame = time / 33.333332f;
	const int k = frame >= kKeys - 1 ? kKeys - 2 : static_cast<int>(frame);
	const float a = frame >= kKeys - 1 ? 1.0f : frame - static_cast<float>(k);
	for (int c = 0; c < kCharacters; ++c)
		for (int b = 0; b < kBones; ++b)
		{
			const float* r = &clip.RotationFloats[(b * kKeys + k) * 4];
			const float* p = &clip.PositionFloats[(b * kKeys + k) * 3];
			float q[4];
			float length = 0;
			for (int i = 0; i < 4; ++i)
			{
				q[i] = r[i] + (r[i + 4] - r[i]) * a;
				length += q[i] * q[i];
			}
			const float inverse = 1.0f / std::sqrt(length);
			scene::ISceneNode& node = scene.Nodes[c * kBones + b];
			node.setRotation(core::quaternion(q[0] * inverse, q[1] * inverse, q[2] * inverse, q[3] * inverse));
			node.setPosition(core::vector3d<float>(p[0] + (p[3] - p[0]) * a, p[1] + (p[4] - p[1]) * a, p[2] + (p[5] - p[2]) * a));
		}
}

void BM_BoneChannels(benchmark::State& state)
{
	const std::int32_t rotationCode = static_cast<std::int32_t>(state.range(0));
	const bool hinted = state.range(1) != 0;
	const bool cached = state.range(2) != 0;
	const Clip clip(rotationCode);
	Scene scene;
	double engineNs = 0, plainNs = 0;
	std::uint64_t allocations = 0;
	for (auto _ : state)
	{
		const auto start = std::chrono::steady_clock::now();
		const std::uint64_t before = bench::mallocCalls();
		for (int f = 0; f < kFrames; ++f)
			animateFrame(clip, scene, static_cast<std::int32_t>(static_cast<float>(f) * kFrameMs), hinted, cached);
		allocations += bench::mallocCalls() - before;
		const auto middle = std::chrono::steady_clock::now();
		for (int f = 0; f < kFrames; ++f)
			plainFrame(clip, scene, static_cast<float>(f) * kFrameMs);
		const auto end = std::chrono::steady_clock::now();
		engineNs += elapsedNs(start, middle);
		plainNs += elapsedNs(middle, end);
		benchmark::DoNotOptimize(scene.Nodes.data());
	}
	const double frames = double(state.iterations()) * kFrames;
	state.counters["ns_per_channel"] = engineNs / (frames * kCharacters * kBones * 2);
	state.counters["ms_per_frame"] = engineNs / frames / 1e6;
	state.counters["allocs_per_frame"] = double(allocations) / frames;
	reportRatio(state, engineNs, plainNs, kFrames, "frames");
}
} // namespace

// Rotation keys: 2 float, 1 16-bit, 0 8-bit; then hinted, then the shared-key cache.
BENCHMARK(BM_BoneChannels)
	->ArgNames({"rotation_code", "hinted", "cache"})
	->Args({1, 1, 0})
	->Args({1, 0, 0})
	->Args({1, 1, 1})
	->Args({1, 0, 1})
	->Args({2, 1, 0})
	->Args({0, 1, 0})
	->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
