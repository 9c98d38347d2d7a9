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

#include "AllocationSites.h"
#include "audio/HostAudioPullSink.h"
#include "aurix/driver/HostOutputUnit.h"
#include "aurix/ios/AurixIphone.h"
#include "Core/Application.h"
#include "Core/BackgroundLoads.h"
#include "Core/FrameStats.h"
#include "Core/GameDelegate.h"
#include "Game/Dev/DevRun.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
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

// Set over the measured frames, so that a debugger can stop at the allocator only then
// (break MemAlloc if gTownFrameMeasuring).
extern volatile int gTownFrameMeasuring;
volatile int gTownFrameMeasuring = 0;

namespace
{

//! TOWN_FRAME_PERF_CONTROL, made absolute against the folder the benchmark started in: the game
//! moves into its data folder before the measured frames, so a relative name would miss the fifo.
//! Taken first before a run's child starts.
const std::string& perfControlFifo()
{
	static const std::string s_fifo = [] {
		const char* fifo = std::getenv("TOWN_FRAME_PERF_CONTROL");
		if (fifo == nullptr || *fifo == 0)
			return std::string();
		if (*fifo == '/')
			return std::string(fifo);
		char here[4096];
		return getcwd(here, sizeof(here)) != nullptr ? std::string(here) + "/" + fifo : std::string(fifo);
	}();
	return s_fifo;
}

//! With TOWN_FRAME_PERF_CONTROL naming perf's control fifo (perf record -D -1
//! --control=fifo:FILE), the profile covers the measured frames only.
void perfControl(const char* command)
{
	const std::string& fifo = perfControlFifo();
	if (fifo.empty())
		return;
	if (std::FILE* f = std::fopen(fifo.c_str(), "w"))
	{
		std::fputs(command, f);
		std::fclose(f);
	}
}

//! With TOWN_FRAME_EVICT_MB=N each frame starts on caches that a pass over N MB has emptied,
//! between the timed frames: on the null driver that gives the frame a GL driver's cache, whose
//! rasteriser and vertex work take the caches between two of the game's frames.
void evictCaches()
{
	static std::vector<char> s_sweep = [] {
		const char* megabytes = std::getenv("TOWN_FRAME_EVICT_MB");
		const int n = megabytes != nullptr ? std::atoi(megabytes) : 0;
		return std::vector<char>(n > 0 ? std::size_t(n) << 20 : 0);
	}();
	for (std::size_t i = 0; i < s_sweep.size(); i += 64)
		s_sweep[i] = char(s_sweep[i] + 1);
}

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
	int sceneNodes = 0, spawned = 0, onMesh = 0, drivers = 0, reentries = 0, alive = 0, movedPedestrians = 0;
	double stepShare[FrameStats::ES_COUNT] = {};
	double worldShare[FrameStats::EW_COUNT] = {};
	double clockStepMs = 0;
	double carSpeed = 0; //!< the spawned cars' mean speed over the measured frames, units a second
	double lateBlocks = 0; //!< heap blocks over the measured frames, all warm
};

SLoad gLoad;
SRunResult gResult;
// The measured frames' clock steps, read back as a check: the game's view runs on the 1/60 s
// frame timer (no display link, so the frame interval of 2 is not used).
brix::ManualClock* gClock = nullptr;
// The sound output, drained a frame's worth before each frame as a device's would be: sounds end
// and their emitters are collected and reused as on the phone.
host::HostAudioPullSink* gAudioSink = nullptr;
constexpr int kAudioFramesPerTick = 735; // 1/60 s at 44.1 kHz
std::uint64_t gMeasureStartMicros = 0;
// Whether the measured frames' allocation sites are recorded. Walking a stack costs far more than
// the block it is taken for: on a GL driver, whose own calls to malloc come by the dozen a frame,
// that would be part of the frame's time, so its sites are recorded only when TOWN_FRAME_SITES asks.
bool gRecordSites = true;

bool recordsSites(bool nullDriver)
{
	return nullDriver || std::getenv("TOWN_FRAME_SITES") != nullptr;
}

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

//! A place in a lane of the roads round P1 and the heading along it (degrees: 0 south, 90 west,
//! 180 north, 270 east), clear of the junctions.
struct SLanePlace
{
	float x, y, heading;
};
constexpr SLanePlace kLanePlaces[] = {
	{62000, 16500, 270}, {63200, 16900, 90}, {64600, 16500, 270}, {65200, 16900, 90}, {66200, 18200, 180},
	{65800, 19000, 0},   {66200, 14800, 180}, {65800, 15600, 0},  {63000, 16500, 270}, {62400, 16900, 90},
	{61400, 16500, 270}, {64200, 16900, 90}, {65200, 16500, 270}, {62800, 16900, 90}, {66200, 19000, 180},
	{65800, 18200, 0},   {66200, 15600, 180}, {65800, 14800, 0},  {64000, 16500, 270}, {63600, 16900, 90},
};

//! The navigation triangle under (x, y) of the group of kind (0 road, 1 walkway), as the
//! record's triangle offset (3 x number); -1 when none. The debug spawn at the player leaves the
//! object off the mesh, so the load is put on it as the spawner's records put the town's own.
int navTriangleAt(float x, float y, int kind, int& group)
{
	const NavMesh& mesh = PhysicAttributes::navMesh();
	group = mesh.groupOfKind(kind);
	if (group < 0 || group >= mesh.groupCount())
		return -1;
	for (int tri = 0; tri < mesh.triangleCount(group); ++tri)
	{
		float c[9];
		mesh.corners(group, tri, c);
		const auto side = [&](int a, int b) {
			return (c[3 * b] - c[3 * a]) * (y - c[3 * a + 1]) - (c[3 * b + 1] - c[3 * a + 1]) * (x - c[3 * a]);
		};
		const float d0 = side(0, 1), d1 = side(1, 2), d2 = side(2, 0);
		const bool negative = d0 < 0 || d1 < 0 || d2 < 0, positive = d0 > 0 || d1 > 0 || d2 > 0;
		if (!(negative && positive))
			return 3 * tri;
	}
	return -1;
}

std::vector<std::string> gNames;
// The despawn test's flag bits: the load is kept whole for the measured frames.
constexpr std::uint16_t kDespawnableFlags = 0x0890;
// A car this far from P1 (the units of the plane) re-enters at its lane place, as new traffic
// would, so that the load stays round the player.
constexpr float kCarReach = 3200.0f;
std::vector<lumora::core::vector3df> gLastCarPositions;
double gCarDistance = 0;

//! Puts the object on the navigation triangle under its place; false when there is none.
bool placeOnMesh(LevelObject& object, int kind)
{
	const lumora::core::vector3df at = object.getPosition();
	int group = -1;
	const int triangle = navTriangleAt(at.X, at.Y, kind, group);
	PhysicAttributes* physics = object.getPhysicAttributes();
	if (triangle < 0 || physics == nullptr || physics->recordCount < 1)
		return false;
	const float point[3] = {at.X, at.Y, at.Z};
	physics->setNavTriangle(static_cast<std::int16_t>(group), static_cast<std::uint16_t>(triangle), point);
	object.setPosition(at);
	return true;
}

//! Sets the car at its lane place, heading along the lane, on its road and at its start speed.
void placeCar(Vehicle& car, const SLanePlace& place)
{
	lumora::core::vector3df at = car.getPosition();
	at.X = place.x;
	at.Y = place.y;
	car.setRotationEuler(lumora::core::vector3df(0, 0, place.heading));
	car.setPosition(at);
	if (placeOnMesh(car, 0))
		++gResult.onMesh;
	car.snapToRoad();
}
std::vector<lumora::core::vector3df> gStartPositions;

//! The load round the player: pedestrians on a ring of 600 to 1500 units (the developer script
//! has them wander), and cars in the lanes round P1, each snapped to its road with a driver of its own,
//! as the spawner puts the town's traffic.
void spawnLoad()
{
	SpawnManager* spawner = SpawnManager::getInstance();
	GameObjectManager* objects = GameObjectManager::getInstance();
	const int pedestrianKinds = int(sizeof(sample_town::kPedestrianIndices) / sizeof(sample_town::kPedestrianIndices[0]));
	const int places = int(sizeof(kLanePlaces) / sizeof(kLanePlaces[0]));
	for (int i = 0; i < gLoad.pedestrians + gLoad.cars; ++i)
	{
		const bool car = i >= gLoad.pedestrians;
		const int metatype = car ? sample_town::kCarSedanIndex : sample_town::kPedestrianIndices[i % pedestrianKinds];
		LevelObject* object = spawner->spawnObjectAtPlayer(metatype);
		if (object == nullptr)
			continue;
		object->setFlags(static_cast<std::uint16_t>(object->getFlags() & ~kDespawnableFlags));
		++gResult.spawned;
		gNames.push_back((car ? "BenchCar_" : "BenchPed_") + std::to_string(i));
		object->setName(gNames.back().c_str());
		if (car)
		{
			auto* vehicle = static_cast<Vehicle*>(object);
			placeCar(*vehicle, kLanePlaces[(i - gLoad.pedestrians) % places]);
			if (objects != nullptr && objects->spawnDriver(vehicle, -1) != nullptr)
				++gResult.drivers;
			continue;
		}
		const float angle = float(i) * 2.399963f; // the golden angle spreads them evenly
		const float radius = 600.0f + float(i % 10) * 100.0f;
		lumora::core::vector3df at = object->getPosition();
		at.X = kP1X + radius * std::cos(angle);
		at.Y = kP1Y + radius * std::sin(angle);
		object->setPosition(at);
		if (placeOnMesh(*object, 1))
			++gResult.onMesh;
	}
}

//! Each car beyond reach of P1 re-enters at its lane place.
void keepCarsNear(bool measuring)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return;
	const int places = int(sizeof(kLanePlaces) / sizeof(kLanePlaces[0]));
	for (int c = 0; c < gLoad.cars; ++c)
	{
		const size_t name = size_t(gLoad.pedestrians + c);
		if (name >= gNames.size())
			return;
		auto* car = dynamic_cast<Vehicle*>(objects->findObjectByName(gNames[name].c_str()));
		if (car == nullptr)
			continue;
		const lumora::core::vector3df at = car->getPosition();
		gLastCarPositions.resize(size_t(gLoad.cars), at);
		if (measuring)
			gCarDistance += double((at - gLastCarPositions[size_t(c)]).getLength());
		gLastCarPositions[size_t(c)] = at;
		const float dx = at.X - kP1X, dy = at.Y - kP1Y;
		if (dx * dx + dy * dy > kCarReach * kCarReach)
		{
			placeCar(*car, kLanePlaces[c % places]);
			gLastCarPositions[size_t(c)] = car->getPosition();
			if (measuring)
				++gResult.reentries;
		}
	}
}

//! The spawned objects' places now, by name (the origin for one despawned).
void readPositions(std::vector<lumora::core::vector3df>& out)
{
	out.clear();
	GameObjectManager* objects = GameObjectManager::getInstance();
	for (const std::string& name : gNames)
	{
		LevelObject* object = objects != nullptr ? objects->findObjectByName(name.c_str()) : nullptr;
		out.push_back(object != nullptr && object->isEnabled() ? object->getPosition() : lumora::core::vector3df());
	}
}

//! How many of the spawned pedestrians moved more than 200 units over the measured frames, and
//! how many of the load are still in play.
void countMoved()
{
	std::vector<lumora::core::vector3df> now;
	readPositions(now);
	for (size_t i = 0; i < now.size() && i < gStartPositions.size(); ++i)
	{
		if (now[i] != lumora::core::vector3df())
			++gResult.alive;
		if (now[i] == lumora::core::vector3df() || gStartPositions[i] == lumora::core::vector3df())
			continue; // despawned
		const float dx = now[i].X - gStartPositions[i].X, dy = now[i].Y - gStartPositions[i].Y;
		if (dx * dx + dy * dy > 200.0f * 200.0f)
			gResult.movedPedestrians += gNames[i].rfind("BenchPed_", 0) == 0 ? 1 : 0;
	}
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

void beforeTickSteps(void* user);

//! The benchmark's own work between frames is not the game's: the allocation sites skip it.
void beforeTick(void* user)
{
	bench::CAllocationSites::pause(true);
	beforeTickSteps(user);
	evictCaches();
	bench::CAllocationSites::pause(false);
}

void beforeTickSteps(void* user)
{
	WaitForBackgroundLoads(user);
	if (gAudioSink != nullptr)
		gAudioSink->render(kAudioFramesPerTick);
	const int next = hostTick() + 1;
	// A player who turned the tutorials off, as in the in-play runs: their pages are no part of
	// the town's frame.
	if (next == 2)
		if (StoryManager* story = StoryManager::getInstance())
			story->firstFlags &= ~0x1;
	if (next == kSpawnTick)
		spawnLoad();
	else if (next > kSpawnTick)
		keepCarsNear(next > kMeasureFrom && next <= kFrames);
	if (next == kMeasureFrom)
	{
		gTownFrameMeasuring = 1;
		if (gRecordSites)
			bench::CAllocationSites::begin();
		perfControl("enable\n");
		FrameStats::getInstance().clearStepSums();
		gMeasureStartMicros = gClock != nullptr ? gClock->GetMicroseconds() : 0;
		readPositions(gStartPositions);
	}
	if (next == kFrames)
	{
		gTownFrameMeasuring = 0;
		bench::CAllocationSites::end();
		perfControl("disable\n");
		if (gClock != nullptr)
			gResult.clockStepMs = double(gClock->GetMicroseconds() - gMeasureStartMicros) / 1000.0 / kMeasured;
		countMoved();
		gResult.carSpeed = gLoad.cars > 0 ? gCarDistance / gLoad.cars / (gResult.clockStepMs * kMeasured / 1000.0) : 0;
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
	gRecordSites = recordsSites(nullDriver);
	char pattern[] = "/tmp/kestrane-town-frame-XXXXXX";
	const char* dir = mkdtemp(pattern);
	if (dir == nullptr)
		_exit(1);
	const std::string folder = dir;
	const std::string touch = folder + "/touch.txt", dev = folder + "/dev.txt";
	// The splash tap the in-play runs use, and the day at noon as soon as the town runs.
	// The spawned pedestrians wander over the walkways, as the in-play runs walk theirs.
	std::string devLines = "1100 hour 12\n";
	for (int i = 0; i < load.pedestrians; ++i)
		devLines += std::to_string(kSpawnTick + 2) + " wander BenchPed_" + std::to_string(i) + "\n";
	if (!write(touch, "1000 began 1 100 100\n1003 ended 1 100 100\n") || !write(dev, devLines.c_str()))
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
	host::HostAudioPullSink audioSink;
	aurix::HostOutputUnit audioUnit(&audioSink);
	if (aurix::AurixIphone* audio = aurix::AurixIphone::getInstance())
	{
		audio->SetOutputUnit(&audioUnit);
		gAudioSink = &audioSink;
	}
	GameDelegate delegate(argc, argv);
	brix::ManualClock clock(1000);
	gClock = &clock;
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
	gResult.lateBlocks = allocs;
	if (allocs > 0)
	{
		std::fprintf(stderr, "town frame, %d people and %d cars, %s: %.0f heap blocks over the measured frames; %s\n",
					 load.pedestrians, load.cars, nullDriver ? "null driver" : "ES 1.1", allocs,
					 gRecordSites ? "the sites:" : "TOWN_FRAME_SITES=N prints their sites");
		// TOWN_FRAME_SITES=N prints N sites instead of 24.
		const char* shown = std::getenv("TOWN_FRAME_SITES");
		if (gRecordSites)
			bench::CAllocationSites::print(stderr, shown != nullptr && std::atoi(shown) > 0 ? std::atoi(shown) : 24);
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
		for (int s = 0; s < FrameStats::EW_COUNT; ++s)
			gResult.worldShare[s] =
				steps > 0 ? double(stats.getWorldStepMicros(FrameStats::E_WORLD_STEP(s))) / steps : 0;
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
	perfControlFifo();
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

// Each load runs three times; after the third its medians and p99s are printed with their median.
constexpr int kRepetitions = 3;

struct SLoadRuns
{
	std::vector<double> medianMs, p99Ms, blocksAFrame;
};

void keepRun(bool nullDriver, int loadIndex, const SRunResult& result)
{
	static SLoadRuns s_runs[2][std::size(kLoads)];
	SLoadRuns& runs = s_runs[nullDriver ? 1 : 0][loadIndex];
	runs.medianMs.push_back(result.medianUs / 1000.0);
	runs.p99Ms.push_back(result.p99Us / 1000.0);
	runs.blocksAFrame.push_back(result.lateBlocks / kMeasured);
	if (runs.medianMs.size() < std::size_t(kRepetitions))
		return;
	auto list = [](const std::vector<double>& values, const char* format) {
		std::string text;
		char one[32];
		for (double v : values)
		{
			std::snprintf(one, sizeof(one), format, v);
			text += (text.empty() ? "" : ", ") + std::string(one);
		}
		return text;
	};
	const SLoad load = kLoads[loadIndex];
	std::fprintf(stderr,
				 "town frame, %d people and %d cars, %s, %d runs: median %.3f ms (%s), p99 %.3f ms (%s), heap blocks a frame %s\n",
				 load.pedestrians, load.cars, nullDriver ? "null driver" : "ES 1.1", kRepetitions,
				 percentile(runs.medianMs, 0.5), list(runs.medianMs, "%.3f").c_str(), percentile(runs.p99Ms, 0.5),
				 list(runs.p99Ms, "%.3f").c_str(), list(runs.blocksAFrame, "%.2f").c_str());
	runs = SLoadRuns();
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
	// Past warm-up a frame with the moving load asks the heap for nothing; the run prints the
	// sites. The town as placed is left out: its spawner still makes new objects then.
	if (result.lateBlocks > 0 && load.pedestrians > 0)
	{
		// A failed run reports no counters: its times are still worth seeing.
		std::fprintf(stderr,
					 "town frame, %d people and %d cars: median %.3f ms, p99 %.3f ms, %.2f heap blocks a frame (at most %.0f), "
					 "%.1f draw calls a frame, cars at %.0f units a second, %d re-entries, %d on the walk mesh\n",
					 load.pedestrians, load.cars, result.medianUs / 1000.0, result.p99Us / 1000.0,
					 result.lateBlocks / kMeasured, result.maxAllocs, result.drawCalls, result.carSpeed, result.reentries,
					 result.onMesh);
		keepRun(nullDriver, int(state.range(0)), result);
		state.SkipWithError(recordsSites(nullDriver)
								? "heap blocks were asked for after warm-up (the sites are printed above)"
								: "heap blocks were asked for after warm-up (TOWN_FRAME_SITES=N prints their sites)");
		return;
	}
	keepRun(nullDriver, int(state.range(0)), result);
	state.counters["median_ms"] = result.medianUs / 1000.0;
	state.counters["p95_ms"] = result.p95Us / 1000.0;
	state.counters["p99_ms"] = result.p99Us / 1000.0;
	state.counters["allocs_per_frame"] = result.allocsPerFrame;
	state.counters["max_allocs"] = result.maxAllocs;
	state.counters["draw_calls"] = result.drawCalls;
	state.counters["scene_nodes"] = result.sceneNodes;
	state.counters["spawned"] = result.spawned;
	state.counters["on_mesh"] = result.onMesh;
	state.counters["drivers"] = result.drivers;
	state.counters["reentries"] = result.reentries;
	state.counters["alive_at_end"] = result.alive;
	state.counters["moved_peds"] = result.movedPedestrians;
	state.counters["car_speed"] = result.carSpeed;
	state.counters["plain_ms"] = result.plainUs / 1000.0;
	state.counters["ratio"] = result.plainUs > 0 ? result.medianUs / result.plainUs : 0;
	state.counters["clock_step_ms"] = result.clockStepMs;
	for (int s = 0; s < FrameStats::ES_COUNT; ++s)
		state.counters[std::string("share_") + FrameStats::StepNames[s]] = result.stepShare[s];
	for (int s = 0; s < FrameStats::EW_COUNT; ++s)
		state.counters[std::string("share_") + FrameStats::WorldStepNames[s]] = result.worldShare[s];
}

} // namespace

BENCHMARK_CAPTURE(BM_TownFrame, null_driver, true)->DenseRange(0, 2)->Iterations(1)->Repetitions(kRepetitions)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TownFrame, gles1_pbuffer, false)->DenseRange(0, 2)->Iterations(1)->Repetitions(kRepetitions)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
