// The whole game frame on the sample town: the game started headless on the virtual clock over
// the sample pack, played into the town by the splash tap, the player at his start point with the
// clock at noon, then 1,000 frames measured one by one through the frame statistics (the main
// thread's processor time of update and draw submission, its heap blocks, the draw calls). Each
// load and driver runs in a child process of its own, as the game runs once a process. Loads: the
// town as placed, then 30 pedestrians and 10 moving cars spawned round the player, then 60 and 20.
// Beside it, in the same run, a plain loop submits the same number of draw calls and walks the
// same number of scene nodes on the same driver: the game's median over the plain loop's is
// "ratio". The application's steps are reported as shares of the frame.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <brix/Clock.h>
#include <brix/Globals.h>

#include "Core/Application.h"
#include "Core/BackgroundLoads.h"
#include "Core/FrameStats.h"
#include "Core/GameDelegate.h"
#include "Game/Dev/DevRun.h"
#include "Game/Kestrane/SpawnManager.h"
#include "Game/Kestrane/Vehicle/Vehicle.h"
#include "Game/World/LevelObject.h"
#include "SheetBenchDevice.h"
#include "StateMachine/StateMachine.h"
#include "host/Host.h"
#include "host/HostDocuments.h"
#include "host/HostOptions.h"
#include "iphone/HostClockBridge.h"
#include "lumora/IDevice.h"
#include "lumora/os/CLogger.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ISceneNode.h"
#include "samplepack/SampleTown.h"

namespace
{

// The splash is tapped at tick 1000 and the town shows from about 1090; the load is spawned at
// kSpawnTick and the measured frames start 100 frames later, once what it brought has settled.
constexpr int kSpawnTick = 1150;
constexpr int kMeasureFrom = 1300;
constexpr int kMeasured = 1000;
constexpr int kFrames = kMeasureFrom + kMeasured;
constexpr float kP1X = 64400.0f, kP1Y = 17200.0f;
constexpr int kPlainFrames = 200;

struct SLoad
{
	int pedestrians;
	int cars;
};
constexpr SLoad kLoads[] = {{0, 0}, {30, 10}, {60, 20}};

//! What a child sends back.
struct SRunResult
{
	int ok = 0;
	double medianUs = 0, p95Us = 0, p99Us = 0, meanUs = 0;
	double allocsPerFrame = 0, maxAllocs = 0, drawCalls = 0;
	double plainUs = 0;
	int sceneNodes = 0, spawned = 0;
	double stepShare[FrameStats::ES_COUNT] = {};
};

SLoad gLoad;
std::vector<Vehicle*> gCars;
SRunResult gResult;

std::int64_t threadMicros()
{
	timespec now{};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
	return std::int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

int hostTick()
{
	return host::Host::Get().FrameCount();
}

void collectNodes(lumora::scene::ISceneNode* node, std::vector<lumora::scene::ISceneNode*>& out)
{
	for (lumora::scene::ISceneNode* child : node->getChildren())
	{
		out.push_back(child);
		collectNodes(child, out);
	}
}

//! The load round the player: pedestrians on a ring of 600 to 1500 units, walking from point to
//! point, and cars on a wider ring, driving at a steady throttle.
void spawnLoad()
{
	SpawnManager* spawner = SpawnManager::getInstance();
	DevRun& dev = DevRun::getInstance();
	static std::vector<std::string> names;
	const int pedestrianKinds = int(sizeof(sample_town::kPedestrianIndices) / sizeof(sample_town::kPedestrianIndices[0]));
	for (int i = 0; i < gLoad.pedestrians + gLoad.cars; ++i)
	{
		const bool car = i >= gLoad.pedestrians;
		const int metatype = car ? sample_town::kCarSedanIndex : sample_town::kPedestrianIndices[i % pedestrianKinds];
		LevelObject* object = spawner->spawnObjectAtPlayer(metatype);
		if (object == nullptr)
			continue;
		const float angle = float(i) * 2.399963f; // the golden angle spreads them evenly
		const float radius = car ? 2000.0f + float(i % 5) * 400.0f : 600.0f + float(i % 10) * 100.0f;
		lumora::core::vector3df at = object->getPosition();
		at.X = kP1X + radius * std::cos(angle);
		at.Y = kP1Y + radius * std::sin(angle);
		object->setPosition(at);
		names.push_back((car ? "BenchCar_" : "BenchPed_") + std::to_string(i));
		object->setName(names.back().c_str());
		if (car)
			gCars.push_back(static_cast<Vehicle*>(object));
		++gResult.spawned;
	}
	(void)dev;
}

//! The plain reference on the game's own driver: the same draw calls of one small triangle list
//! each and a walk over the same scene nodes, per frame, with nothing else.
void measurePlain(int drawCalls)
{
	Application* app = Application::GetInstance();
	lumora::video::IVideoDriver* driver = app != nullptr ? app->GetVideoDriver() : nullptr;
	lumora::IDevice* device = app != nullptr ? app->GetDevice() : nullptr;
	auto* scene = device != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager()) : nullptr;
	if (driver == nullptr || scene == nullptr || scene->getRootSceneNode() == nullptr)
		return;
	std::vector<lumora::scene::ISceneNode*> nodes;
	collectNodes(scene->getRootSceneNode(), nodes);
	gResult.sceneNodes = int(nodes.size());
	SPlainQuads plain;
	if (!plain.prepare(driver, nullptr, 1))
		return;
	const auto count = static_cast<std::uint32_t>(ASpriteBatch::kVerticesPerQuad);
	const std::int64_t start = threadMicros();
	float sum = 0;
	for (int f = 0; f < kPlainFrames; ++f)
	{
		for (lumora::scene::ISceneNode* node : nodes)
			sum += node->getAbsolutePosition().X;
		driver->beginScene();
		driver->setMaterial(plain.material, plain.material->getTechnique(), nullptr);
		for (int d = 0; d < drawCalls; ++d)
			driver->draw(plain.streams,
						 lumora::video::CPrimitiveStream(nullptr, 0, count, 0, count, lumora::video::EIT_NONE,
														 lumora::video::EPT_TRIANGLES),
						 nullptr, nullptr);
		driver->endScene();
	}
	benchmark::DoNotOptimize(sum);
	gResult.plainUs = double(threadMicros() - start) / kPlainFrames;
}

void beforeTick(void* user)
{
	WaitForBackgroundLoads(user);
	const int next = hostTick() + 1;
	if (next == kSpawnTick)
		spawnLoad();
	for (Vehicle* car : gCars)
		car->setThrottleInput(0.35f);
	if (next == kMeasureFrom)
		FrameStats::getInstance().clearStepSums();
	if (next == kFrames)
	{
		const std::vector<FrameStats::SRow>& rows = FrameStats::getInstance().getRows();
		measurePlain(rows.empty() ? 0 : int(rows.back().drawCalls));
	}
}

double percentile(std::vector<double> values, double p)
{
	if (values.empty())
		return 0;
	std::sort(values.begin(), values.end());
	const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
	return values[at];
}

bool write(const std::string& path, const char* text)
{
	std::FILE* f = std::fopen(path.c_str(), "w");
	if (f == nullptr)
		return false;
	std::fputs(text, f);
	return std::fclose(f) == 0;
}

//! One run of the game in this (child) process; the result goes to fd.
void runChild(bool nullDriver, SLoad load, int fd)
{
	gLoad = load;
	char pattern[] = "/tmp/kestrane-town-frame-XXXXXX";
	const char* dir = mkdtemp(pattern);
	if (dir == nullptr)
		_exit(1);
	const std::string folder = dir;
	const std::string touch = folder + "/touch.txt", dev = folder + "/dev.txt";
	// The splash tap the in-play runs use, and the day at noon as soon as the town runs.
	if (!write(touch, "1000 began 1 100 100\n1003 ended 1 100 100\n") || !write(dev, "1100 hour 12\n"))
		_exit(1);
	std::string error;
	if (!DevRun::getInstance().configure(dev, "", error))
		_exit(1);
	DevRun::getInstance().setTickSource(&hostTick);
	host::SHostOptions options;
	options.headless = true;
	options.virtualClock = true;
	options.maxFrames = kFrames;
	options.touchScript = touch;
	options.dataDir = KESTRANE_SAMPLE_DATA_DIR;
	options.documentsDir = folder + "/documents";
	options.startFolder = folder;
	host::MakeFolders(options.documentsDir);
	if (!FrameStats::getInstance().open(folder + "/frames.csv", kFrames, error))
		_exit(1);
	FrameStats::getInstance().setTickSource(&hostTick);
	lumora::CLogger* logger = new lumora::CLogger(lumora::ELL_ERROR);
	lumora::os::Printer::Logger = logger;

	static char program[] = "kestrane";
	static char nullOption[] = "-nullDriver";
	static char* argv[] = {program, nullOption, nullptr};
	const int argc = nullDriver ? 2 : 1;
	if (!nullDriver)
		argv[1] = nullptr;
	GameDelegate delegate(argc, argv);
	brix::ManualClock clock(1000);
	brix::CreateGlobals();
	host::Host& h = host::Host::Get();
	h.Configure(options);
	h.SetClock(brix::MakeHostClock(clock));
	h.SetBeforeTick(&beforeTick, nullptr);
	h.Run(&delegate);

	FrameStats& stats = FrameStats::getInstance();
	std::vector<double> micros;
	double allocs = 0, draws = 0;
	for (const FrameStats::SRow& row : stats.getRows())
		if (row.tick >= kMeasureFrom)
		{
			micros.push_back(double(row.micros));
			allocs += double(row.allocations);
			gResult.maxAllocs = std::max(gResult.maxAllocs, double(row.allocations));
			draws += double(row.drawCalls);
		}
	if (!micros.empty())
	{
		gResult.ok = 1;
		gResult.medianUs = percentile(micros, 0.5);
		gResult.p95Us = percentile(micros, 0.95);
		gResult.p99Us = percentile(micros, 0.99);
		double total = 0;
		for (double m : micros)
			total += m;
		gResult.meanUs = total / double(micros.size());
		gResult.allocsPerFrame = allocs / double(micros.size());
		gResult.drawCalls = draws / double(micros.size());
		double steps = 0;
		for (int s = 0; s < FrameStats::ES_COUNT; ++s)
			steps += double(stats.getStepMicros(FrameStats::E_STEP(s)));
		for (int s = 0; s < FrameStats::ES_COUNT; ++s)
			gResult.stepShare[s] = steps > 0 ? double(stats.getStepMicros(FrameStats::E_STEP(s))) / steps : 0;
	}
	if (::write(fd, &gResult, sizeof(gResult)) != ssize_t(sizeof(gResult)))
		_exit(1);
	std::string remove = "rm -rf '" + folder + "'";
	if (std::system(remove.c_str()) != 0)
		_exit(1);
	// The game's objects are left to the process's end, as on the phone.
	_exit(0);
}

bool runInChild(bool nullDriver, SLoad load, SRunResult& result)
{
	int fds[2];
	if (pipe(fds) != 0)
		return false;
	std::fflush(nullptr);
	const pid_t child = fork();
	if (child < 0)
		return false;
	if (child == 0)
	{
		close(fds[0]);
		runChild(nullDriver, load, fds[1]);
	}
	close(fds[1]);
	const bool read = ::read(fds[0], &result, sizeof(result)) == ssize_t(sizeof(result));
	close(fds[0]);
	int status = 0;
	waitpid(child, &status, 0);
	return read && result.ok != 0;
}

void BM_TownFrame(benchmark::State& state, bool nullDriver)
{
	const SLoad load = kLoads[state.range(0)];
	SRunResult result;
	bool ok = true;
	for (auto _ : state)
	{
		ok = runInChild(nullDriver, load, result);
		state.SetIterationTime(result.meanUs * kMeasured / 1e6);
	}
	if (!ok)
	{
		state.SkipWithError("the game run did not reach its measured frames");
		return;
	}
	state.counters["median_ms"] = result.medianUs / 1000.0;
	state.counters["p95_ms"] = result.p95Us / 1000.0;
	state.counters["p99_ms"] = result.p99Us / 1000.0;
	state.counters["allocs_per_frame"] = result.allocsPerFrame;
	state.counters["max_allocs"] = result.maxAllocs;
	state.counters["draw_calls"] = result.drawCalls;
	state.counters["scene_nodes"] = result.sceneNodes;
	state.counters["spawned"] = result.spawned;
	state.counters["plain_ms"] = result.plainUs / 1000.0;
	state.counters["ratio"] = result.plainUs > 0 ? result.medianUs / result.plainUs : 0;
	for (int s = 0; s < FrameStats::ES_COUNT; ++s)
		state.counters[std::string("share_") + FrameStats::StepNames[s]] = result.stepShare[s];
}

} // namespace

BENCHMARK_CAPTURE(BM_TownFrame, null_driver, true)->DenseRange(0, 2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TownFrame, gles1_pbuffer, false)->DenseRange(0, 2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
