// The collada layer's hot paths against a plain reference in the same run, interleaved:
// - post-load: getting a writer-made container of 500 images through the resource-file manager
//   (load, relocation and the fix-ups, with a texture hook that only counts) beside loading the
//   same bytes with the container loader alone; "ratio" is the manager's time over the loader's.
// - events: onTimeChanged over a track of 1,000 millisecond keys, stepping 16 ms through the clip
//   (a wrap included), beside a plain scan of the same keys for the ones each step passes.
// - scenes: constructScene of a container of 1,000 nodes (trees of fan-out 10) beside making the
//   same 1,000 collada nodes directly from their records and adding them as children.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/ContainerWriter.h"
#include "fixtures/StubDevice.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CEventsManager.h"
#include "lumora/collada/CResFile.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/collada/CResFileReader.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/SColladaScene.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CNullDriver.h"
#include "resFile.h"

namespace
{
using Clock = std::chrono::steady_clock;
using namespace lumora;

// Returns no texture for an image, so the measured load carries no image decoding, and counts its
// calls so that hook_calls_per_run can show whether the fix-ups reached the images.
class CountingHook : public collada::CResFactory
{
public:
	boost::intrusive_ptr<video::ITexture> getTexture(collada::CResFile*, const core::stringc&, io::IReadFile*,
													 video::CTextureManager*, collada::SImage*) override
	{
		++Calls;
		return nullptr;
	}
	std::uint64_t Calls = 0;
};

class BenchDevice : public StubDevice
{
public:
	BenchDevice() { VideoDriver = new video::CNullDriver(this); }
};

double since(Clock::time_point start) { return std::chrono::duration<double, std::nano>(Clock::now() - start).count(); }

void BM_PostLoadOf500Images(benchmark::State& state)
{
	ContainerWriter writer;
	ColladaWriter collada(writer);
	for (int i = 0; i < 500; ++i)
		collada.addImage({"image" + std::to_string(i), "image" + std::to_string(i) + ".png", 0});
	collada.finish();
	// finish() has to run before build(), because the ColladaWriter fills the ContainerWriter
	// whose bytes are taken here.
	std::string bytes = writer.build();
	BenchDevice* device = new BenchDevice();
	// The manager is given the address of this local, so the hook has to outlive the device, which
	// is dropped before the function returns.
	CountingHook hook;
	device->getResFileManager()->setResFactory(&hook);
	double managed = 0, plain = 0;
	for (auto _ : state)
	{
		io::IReadFile* file = io::createMemoryReadFile(&bytes[0], static_cast<int>(bytes.size()), "images.bdae", false);
		Clock::time_point start = Clock::now();
		if (device->getResFileManager()->get(file, true, false) == nullptr)
			state.SkipWithError("the container did not load");
		// Unloading by name makes the next iteration load again instead of finding the container
		// already held. It is timed because the plain side also pays for its release: its reader
		// and res::File are destroyed at the end of their block, before the clock is read.
		device->getResFileManager()->unload("images.bdae", true);
		managed += since(start);
		// The same file object serves both loads, so it is rewound for the second one to start at
		// byte 0.
		file->seek(0, false);
		start = Clock::now();
		{
			collada::CResFileReader reader(file);
			res::File loaded("images.bdae");
			benchmark::DoNotOptimize(loaded.Init(&reader));
		}
		plain += since(start);
		file->drop();
	}
	device->drop();
	const double runs = static_cast<double>(state.iterations());
	state.counters["manager_us"] = managed / runs / 1e3;
	state.counters["loader_us"] = plain / runs / 1e3;
	state.counters["ratio"] = plain > 0 ? managed / plain : 0;
	state.counters["hook_calls_per_run"] = static_cast<double>(hook.Calls) / runs;
}

void BM_EventsOverAThousandKeys(benchmark::State& state)
{
	constexpr int kKeys = 1000;
	// Keys lie at 0, 10, ... 9990 in a clip of 10000 ms. A lap is 625 steps of 16 ms and passes
	// 1000 keys, 1.6 a step on average.
	constexpr int kClipEnd = kKeys * 10;
	ColladaWriter::SEventTrack track;
	track.KeyFormat = 4;
	for (int k = 0; k < kKeys; ++k)
	{
		track.Keys.push_back(static_cast<std::uint32_t>(k * 10));
		track.Names.push_back({"event"});
	}
	ContainerWriter writer;
	ColladaWriter collada(writer);
	collada.setEventTrack(track);
	collada.finish();
	std::string bytes = writer.build();
	io::IReadFile* file = io::createMemoryReadFile(&bytes[0], static_cast<int>(bytes.size()), "events.bdae", false);
	collada::CResFileReader reader(file);
	res::File loaded("events.bdae");
	if (loaded.Init(&reader) != 0)
	{
		state.SkipWithError("the container did not load");
		file->drop();
		return;
	}
	collada::SCollada* root = collada::getRoot(loaded);
	// The events manager works on a record inside the loaded container, so it is dropped while
	// that container is still in scope.
	collada::CEventsManager* events = new collada::CEventsManager(res::File::record(root->EventTrack));
	std::uint64_t fired = 0;
	// The lambda captures nothing and reaches the counter through the user pointer. Its cost is
	// part of the manager's time.
	events->setEventsCallback([](const collada::STriggeredEvent&, void* user) { ++*static_cast<std::uint64_t*>(user); },
							  &fired);
	// Signed copies let the scan compare keys with the int times without mixing signedness.
	std::vector<std::int32_t> keys(track.Keys.begin(), track.Keys.end());
	double manager = 0, plain = 0;
	std::uint64_t scanned = 0;
	int time = 0;
	for (auto _ : state)
	{
		// The last step of a lap goes from 9984 to 10000 % 10000 = 0, so next is then smaller than
		// time.
		const int next = (time + 16) % kClipEnd;
		Clock::time_point start = Clock::now();
		events->onTimeChanged(time, next, 0, kClipEnd);
		manager += since(start);
		start = Clock::now();
		// A step covers the keys after time up to and including next: 16 to 32 passes 20 and 30.
		// On the wrap from 9984 to 0 the range splits in two and passes 9990 and 0, so no key is
		// counted twice or lost between steps.
		for (std::int32_t key : keys)
			scanned += next > time ? (key > time && key <= next) : (key > time || key <= next);
		plain += since(start);
		time = next;
	}
	// The scan's count goes into no counter, so without this the compiler could remove the loop
	// being timed.
	benchmark::DoNotOptimize(scanned);
	events->drop();
	file->drop();
	const double runs = static_cast<double>(state.iterations());
	state.counters["manager_ns"] = manager / runs;
	state.counters["scan_ns"] = plain / runs;
	state.counters["ratio"] = plain > 0 ? manager / plain : 0;
	state.counters["fired_per_step"] = static_cast<double>(fired) / runs;
}
// Builds depth first and stops at 1000 nodes through the shared counter. A full tree has 1 + 10 +
// 100 = 111 nodes, so nine trees give 999 and the tenth is a lone root, node999.
ColladaWriter::SNode benchNode(int& counter, int depth)
{
	ColladaWriter::SNode node;
	node.Uid = "node" + std::to_string(counter);
	node.Name = node.Uid;
	++counter;
	// The counter has already moved on, so node0 stands at x = 1.
	node.Position[0] = static_cast<float>(counter);
	for (int c = 0; depth < 2 && c < 10 && counter < 1000; ++c)
		node.Children.push_back(benchNode(counter, depth + 1));
	return node;
}

//! The same tree made directly, record by record.
void makeDirectly(const collada::CColladaDatabase& database, collada::SNode& record, scene::ISceneNode& parent)
{
	auto* node = new collada::CSceneNode(database, &record);
	node->setVisible(record.Visible != 0);
	parent.addChild(node);
	// The parent's reference keeps the node alive from here on; the recursion below still uses it.
	node->drop();
	collada::SNode* children = res::File::table(record.Children);
	for (std::int32_t i = 0; children != nullptr && i < record.Children.Count; ++i)
		makeDirectly(database, children[i], *node);
}

void BM_ConstructSceneOfAThousandNodes(benchmark::State& state)
{
	ContainerWriter writer;
	ColladaWriter collada(writer);
	std::vector<ColladaWriter::SNode> tops;
	int counter = 0;
	while (counter < 1000)
		tops.push_back(benchNode(counter, 0));
	collada.addVisualScene("world", tops);
	collada.addSceneInstance("#world");
	collada.finish();
	std::string bytes = writer.build();
	BenchDevice* device = new BenchDevice();
	io::IReadFile* file = io::createMemoryReadFile(&bytes[0], static_cast<int>(bytes.size()), "nodes.bdae", false);
	collada::CColladaDatabase database(device->getResFileManager()->get(file, true, false),
									   &collada::CColladaDatabase::DefaultFactory);
	file->drop();
	collada::SVisualScene* scene = database.getVisualScene("world");
	if (scene == nullptr)
	{
		state.SkipWithError("the container did not load");
		device->drop();
		return;
	}
	double built = 0, direct = 0;
	for (auto _ : state)
	{
		Clock::time_point start = Clock::now();
		collada::CRootSceneNode* root = database.constructScene(device->getVideoDriver());
		// The clock is read before the drop, so neither side pays for tearing its tree down, and
		// the first tree is released before the second is built.
		built += since(start);
		root->drop();
		start = Clock::now();
		auto* plain = new collada::CRootSceneNode(database);
		collada::SNode* nodes = res::File::table(scene->Nodes);
		for (std::int32_t i = 0; i < scene->Nodes.Count; ++i)
			makeDirectly(database, nodes[i], *plain);
		// Working out the absolute positions counts towards the direct side's time.
		plain->updateAbsolutePosition(true);
		direct += since(start);
		plain->drop();
	}
	const double runs = static_cast<double>(state.iterations());
	state.counters["construct_us"] = built / runs / 1e3;
	state.counters["direct_us"] = direct / runs / 1e3;
	state.counters["ratio"] = direct > 0 ? built / direct : 0;
	device->drop();
}
} // namespace

BENCHMARK(BM_ConstructSceneOfAThousandNodes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostLoadOf500Images)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventsOverAThousandKeys);

// Written out instead of BENCHMARK_MAIN so that logging is off before the first benchmark loads a
// container.
int main(int argc, char** argv)
{
	os::Printer::setLogLevel(ELL_NONE);
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
