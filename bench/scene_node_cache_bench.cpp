// The model instance cache against the plain work it stands for, in the same run. Taking and giving
// back: 100 models with 10 instances each, every instance taken and given back (shown, then hidden;
// in the order taken, and the last taken first),
// beside a stack of node pointers per model doing the same (target: within 3x), with the heap
// blocks per round (0). The sweep: 500 free instances idle for more than a second destroyed by the
// cache's sweep, beside a plain walk that checks each release time and lets the node go (target:
// within 2x). "ratio" is the cache's time over the reference's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "Game/World/SceneNodeManager.h"
#include "MallocCounter.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/TempDir.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora_collada/ColladaTestDevice.h"

namespace
{
using Clock = std::chrono::steady_clock;
using lumora::scene::ISceneNode;
constexpr int kModels = 100;
constexpr int kInstances = 10;
constexpr int kSwept = 500;

std::string modelFile(int i) { return "model_" + std::to_string(i) + ".bdae"; }

//! The models' containers in a data folder, a device with a scene over them, and the cache on it.
struct World
{
	World()
	{
		const std::string container = writeContainer([](ContainerWriter&, ColladaWriter& c) {
			ColladaWriter::SNode node;
			node.Uid = "root-node";
			c.addVisualScene("scene", {node});
			c.addSceneInstance("#scene");
		});
		for (int i = 0; i < kModels; ++i)
			dir.write(modelFile(i), container);
		device = new ColladaDevice(dir);
		scenes = new lumora::scene::CSceneManager(device->getVideoDriver(),
			boost::intrusive_ptr<lumora::io::IFileSystem>(device->getFileSystem()), nullptr, nullptr, nullptr);
		device->setSceneManager(scenes);
		lumora::os::Timer::stopTimer();
		lumora::os::Timer::setTime(10000);
		cache = SceneNodeManager::getInstance();
		cache->setDevice(device);
	}
	~World()
	{
		SceneNodeManager::destroyInstance();
		device->drop();
		lumora::os::Timer::startTimer();
	}
	TempDir dir;
	ColladaDevice* device;
	lumora::scene::CSceneManager* scenes;
	SceneNodeManager* cache;
};

void BM_AcquireRelease(benchmark::State& state)
{
	World world;
	std::vector<int> indices;
	for (int i = 0; i < kModels; ++i)
		indices.push_back(world.cache->registerResource(modelFile(i).c_str(), kInstances, nullptr));
	// The reference: a stack of free nodes per model, built the same way.
	std::vector<std::vector<ISceneNode*>> stacks(kModels);
	for (int i = 0; i < kModels; ++i)
		for (int k = 0; k < kInstances; ++k)
			stacks[i].push_back(lumora::collada::CColladaDatabase::constructScene(world.device->getVideoDriver(),
				modelFile(i).c_str(), &lumora::collada::CColladaDatabase::DefaultFactory));
	ISceneNode* taken[kInstances];
	double engineNs = 0, plainNs = 0;
	std::uint64_t allocations = 0;
	// The cache looks for a node from its last taken instance back, which the one taken first holds.
	const bool inTakingOrder = state.range(0) == 0;
	for (auto _ : state)
	{
		const std::uint64_t before = bench::mallocCalls();
		const auto t0 = Clock::now();
		for (int index : indices)
		{
			for (ISceneNode*& node : taken)
				node = world.cache->acquireNode(index, nullptr, 0, nullptr);
			if (inTakingOrder)
				for (ISceneNode* node : taken)
					world.cache->releaseNode(index, node);
			else
				for (int k = kInstances - 1; k >= 0; --k)
					world.cache->releaseNode(index, taken[k]);
		}
		const auto t1 = Clock::now();
		allocations += bench::mallocCalls() - before;
		for (std::vector<ISceneNode*>& stack : stacks)
		{
			for (ISceneNode*& node : taken)
			{
				node = stack.back();
				stack.pop_back();
				node->setVisible(true);
			}
			for (int k = kInstances - 1; k >= 0; --k)
			{
				taken[k]->setVisible(false);
				stack.push_back(taken[k]);
			}
		}
		const auto t2 = Clock::now();
		benchmark::DoNotOptimize(taken);
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t1, t2);
	}
	for (std::vector<ISceneNode*>& stack : stacks)
		for (ISceneNode* node : stack)
			node->drop();
	reportRatio(state, engineNs, plainNs, double(kModels) * kInstances, "take_and_give_back");
	state.counters["allocs_per_round"] = double(allocations) / double(state.iterations());
}
// 0: given back in the order taken; 1: the last taken first.
BENCHMARK(BM_AcquireRelease)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

//! A node as the plain walk keeps it: when it was given back.
struct SPlainFree
{
	ISceneNode* node;
	std::uint32_t releaseTime;
};

void BM_Sweep(benchmark::State& state)
{
	World world;
	const int index = world.cache->registerResource(modelFile(0).c_str(), 0, nullptr);
	lumora::video::IVideoDriver* driver = world.device->getVideoDriver();
	ISceneNode* root = world.scenes->getRootSceneNode();
	std::vector<ISceneNode*> taken(kSwept);
	std::vector<SPlainFree> plain(kSwept);
	double engineNs = 0, plainNs = 0;
	std::uint32_t time = 10000;
	for (auto _ : state)
	{
		// Untimed: the instances are taken and given back at one time, the plain nodes built alike.
		lumora::os::Timer::setTime(time);
		for (ISceneNode*& node : taken)
			node = world.cache->acquireNode(index, nullptr, 0, nullptr);
		for (ISceneNode* node : taken)
			world.cache->releaseNode(index, node);
		for (SPlainFree& free : plain)
		{
			free.node = lumora::collada::CColladaDatabase::constructScene(driver, modelFile(0).c_str(),
				&lumora::collada::CColladaDatabase::DefaultFactory);
			free.node->setVisible(false);
			root->addChild(free.node);
			free.releaseTime = time;
		}
		time += 2 * SceneNodeManager::kIdleMs;
		lumora::os::Timer::setTime(time);

		const auto t0 = Clock::now();
		world.cache->update(SceneNodeManager::kSweepIntervalMs + 1);
		const auto t1 = Clock::now();
		std::size_t kept = 0;
		for (SPlainFree& free : plain)
		{
			if (time - free.releaseTime <= SceneNodeManager::kIdleMs)
			{
				plain[kept++] = free;
				continue;
			}
			free.node->remove();
			free.node->drop();
		}
		const auto t2 = Clock::now();
		if (world.cache->getResource(index)->instances.size() != kept)
			state.SkipWithError("the sweep and the walk disagree");
		plain.resize(kSwept);
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t1, t2);
	}
	reportRatio(state, engineNs, plainNs, kSwept, "swept_instances");
}
BENCHMARK(BM_Sweep)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
