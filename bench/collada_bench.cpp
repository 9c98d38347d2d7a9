// The collada layer's hot paths against a plain reference in the same run, interleaved:
// - post-load: getting a writer-made container of 500 images through the resource-file manager
//   (load, relocation and the fix-ups, with a texture hook that only counts) beside loading the
//   same bytes with the container loader alone; "ratio" is the manager's time over the loader's.
// - events: onTimeChanged over a track of 1,000 millisecond keys, stepping 16 ms through the clip
//   (a wrap included), beside a plain scan of the same keys for the ones each step passes.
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
#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CNullDriver.h"
#include "resFile.h"

namespace
{
using Clock = std::chrono::steady_clock;
using namespace lumora;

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
	std::string bytes = writer.build();
	BenchDevice* device = new BenchDevice();
	CountingHook hook;
	device->getResFileManager()->setResFactory(&hook);
	double managed = 0, plain = 0;
	for (auto _ : state)
	{
		io::IReadFile* file = io::createMemoryReadFile(&bytes[0], static_cast<int>(bytes.size()), "images.bdae", false);
		Clock::time_point start = Clock::now();
		if (device->getResFileManager()->get(file, true, false) == nullptr)
			state.SkipWithError("the container did not load");
		device->getResFileManager()->unload("images.bdae", true);
		managed += since(start);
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
	collada::CEventsManager* events = new collada::CEventsManager(res::File::record(root->EventTrack));
	std::uint64_t fired = 0;
	events->setEventsCallback([](const collada::STriggeredEvent&, void* user) { ++*static_cast<std::uint64_t*>(user); },
							  &fired);
	std::vector<std::int32_t> keys(track.Keys.begin(), track.Keys.end());
	double manager = 0, plain = 0;
	std::uint64_t scanned = 0;
	int time = 0;
	for (auto _ : state)
	{
		const int next = (time + 16) % kClipEnd;
		Clock::time_point start = Clock::now();
		events->onTimeChanged(time, next, 0, kClipEnd);
		manager += since(start);
		start = Clock::now();
		for (std::int32_t key : keys)
			scanned += next > time ? (key > time && key <= next) : (key > time || key <= next);
		plain += since(start);
		time = next;
	}
	benchmark::DoNotOptimize(scanned);
	events->drop();
	file->drop();
	const double runs = static_cast<double>(state.iterations());
	state.counters["manager_ns"] = manager / runs;
	state.counters["scan_ns"] = plain / runs;
	state.counters["ratio"] = plain > 0 ? manager / plain : 0;
	state.counters["fired_per_step"] = static_cast<double>(fired) / runs;
}
} // namespace

BENCHMARK(BM_PostLoadOf500Images)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventsOverAThousandKeys);

int main(int argc, char** argv)
{
	os::Printer::setLogLevel(ELL_NONE);
	benchmark::Initialize(&argc, argv);
	benchmark::RunSpecifiedBenchmarks();
	benchmark::Shutdown();
	return 0;
}
