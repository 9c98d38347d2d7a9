// Each loading step of the level over the sample pack, beside plain reads of the files that step
// opens, in the same run; then the whole load beside the reads of all of them. A loaded level is
// torn down outside the timed part before the next round.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Core/Application.h"
#include "Game/HUD/CHudManager.h"
#include "Game/LumoraExtensions/CCustomSceneManager.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/States/GS3DStuff.h"
#include "brix/Fs.h"
#include "fixtures/StubDevice.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CNullDriver.h"

#include "BenchRatio.h"

namespace
{
using Clock = std::chrono::steady_clock;

const std::string kPack = std::string(KESTRANE_SAMPLE_DATA_DIR) + "/_packMac/";

//! The files each step opens, by step.
const std::vector<std::vector<const char*>> kStepFiles = {
	{}, {}, {"cityparts.array"}, {"layer_town.bin"},
	{"rezar_water.bdae", "ocean.bdae", "ocean.bdae", "sun.bdae"}, {"rezar.bdae"}, {"rezar_lod.bdae"},
	{"nav_mesh_arrays.bin", "layer_town.bin", "layer_harbour.bin"}, {},
	{"skybox.bdae", "backgroundtex.tga", "add-sun.tga", "add-moon.tga"}, {"add-glow.tga", "add-glow-moon.tga"},
	{}, {}, {}, {}, {}};

class BenchDevice : public StubDevice
{
public:
	BenchDevice()
	{
		Roots.SetDataDir(kPack.c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
		VideoDriver = new lumora::video::CNullDriver(this);
		SceneManager = new CCustomSceneManager(VideoDriver, FileSystem, nullptr, nullptr, nullptr);
	}
	brix::Fs Roots;
};

class BenchApplication : public Application
{
};

//! The game's device over the pack, made once for the program.
struct SLevelWorld
{
	SLevelWorld()
	{
		gPerformanceProfile.perfFarHighRes = 7500;
		gPerformanceProfile.perfFarLowRes = 30000;
		App = new BenchApplication();
		auto* device = new BenchDevice();
		App->SetDevice(device);
		device->drop();
		CHudManager::create();
	}
	Application* App;
};

SLevelWorld& world()
{
	static SLevelWorld instance;
	return instance;
}

//! Reads the whole file with the C library, as plainly as a file can be read.
double plainReadNs(const char* name)
{
	const Clock::time_point start = Clock::now();
	std::FILE* file = std::fopen((kPack + name).c_str(), "rb");
	if (file != nullptr)
	{
		static char buffer[1 << 16];
		while (std::fread(buffer, 1, sizeof buffer, file) == sizeof buffer)
		{
		}
		std::fclose(file);
	}
	return elapsedNs(start, Clock::now());
}

//! One load: each step's time into stepNs (by step, added up), the level torn down after.
void loadOnce(std::vector<double>& stepNs)
{
	int progress = 0;
	int step = 0;
	while (step <= 15)
	{
		const int current = step;
		const Clock::time_point start = Clock::now();
		step = GS3DStuff::LoadStep(step, progress);
		stepNs[static_cast<std::size_t>(current)] += elapsedNs(start, Clock::now());
	}
	GS3DStuff::UnloadLevel();
}

void BM_LoadStep(benchmark::State& state)
{
	world();
	const auto step = static_cast<std::size_t>(state.range(0));
	double engineNs = 0, plainNs = 0;
	for (auto _ : state)
	{
		std::vector<double> stepNs(16, 0.0);
		loadOnce(stepNs);
		engineNs += stepNs[step];
		for (const char* file : kStepFiles[step])
			plainNs += plainReadNs(file);
	}
	reportRatio(state, engineNs, plainNs, 1, "step");
}
BENCHMARK(BM_LoadStep)->DenseRange(0, 15)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_WholeLoad(benchmark::State& state)
{
	world();
	double engineNs = 0, plainNs = 0;
	for (auto _ : state)
	{
		std::vector<double> stepNs(16, 0.0);
		loadOnce(stepNs);
		for (double ns : stepNs)
			engineNs += ns;
		for (const auto& files : kStepFiles)
			for (const char* file : files)
				plainNs += plainReadNs(file);
	}
	reportRatio(state, engineNs, plainNs, 1, "load");
}
BENCHMARK(BM_WholeLoad)->Iterations(5)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
