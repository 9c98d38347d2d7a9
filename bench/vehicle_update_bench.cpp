// The vehicles' per-frame update against a plain loop over the same vehicles, in the same run: 20
// enabled vehicles of a minimal kind, each with its chassis body in the level's physics world,
// driving forward; each frame times slot 40 (the per-frame update with its drive step) for all of
// them, then a loop that reads each one's position and speed. The topic stand-ins only count (no
// recorder listens). Counters: microseconds per vehicle of both, "ratio" (target within 4), and
// the heap blocks a frame asks for after the warm-up (target 0).
//
// The second run adds what a driven vehicle does beside: its engine sound (an engine model fed
// every frame, the five sound operations counted) and its lamps at night (a driver at the wheel,
// the headlights of a front damaged into flickering, the brake lights of a reverse input while
// rolling forward). Target: within 6 of the plain loop, no heap block a frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include <physics/Box2D.h>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/World/PhysicAttributes.h"
#include "IO/Audio/CarSounds.h"
#include "game/vehicles/DriveTestVehicle.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kVehicles = 20;
constexpr int kFrameMs = 16;
constexpr int kWarmUpFrames = 60;
constexpr int kFramesPerRun = 100;

using BenchVehicle = DriveTestVehicle;

std::unique_ptr<BenchVehicle> makeVehicle(int i)
{
	auto v = std::make_unique<BenchVehicle>();
	sedan_chassis::build(*v, 500.0f * float(i % 5), 800.0f * float(i / 5), false);
	v->body->SetLinearVelocity(physics::b2Vec2(0.0f, -5.0f));
	v->gearTable = i % 7;
	v->forwardForce = 1000.0f;
	v->brakeForce = 25.0f;
	v->forwardBrakeForce = 40.0f;
	v->maxSpeedKmh = 120.0f;
	v->maxSpeed = 120.0f / 3.6f;
	return v;
}

//! The sound operations an engine model asks for, counted.
struct SOpCounts
{
	static std::uint64_t& calls()
	{
		static std::uint64_t n = 0;
		return n;
	}
	static bool isPlaying(int, int)
	{
		++calls();
		return true;
	}
	static int play(int, bool, float, float)
	{
		++calls();
		return 0;
	}
	static void stop(int, int) { ++calls(); }
	static void setPitch(int, int, float) { ++calls(); }
	static void setVolume(int, int, float) { ++calls(); }
};

//! Lamps on empty nodes, a driver, an engine model fed every frame; dropped with the vehicles.
struct SDrivenLooks
{
	explicit SDrivenLooks(std::vector<std::unique_ptr<BenchVehicle>>& vehicles)
	{
		CarSoundsDesc desc;
		desc.maxRpm = 6000;
		desc.initialRpm = 1000;
		desc.onLoad.layerCount = desc.offLoad.layerCount = 1;
		desc.onLoad.recordedRpm[0] = desc.offLoad.recordedRpm[0] = 3000;
		desc.onLoad.endRpm[0] = desc.offLoad.endRpm[0] = 6000;
		for (auto& v : vehicles)
		{
			for (EffectPair* pair : {&v->headlights, &v->brakeLights, &v->reverseLights})
				for (int k = 0; k < 2; ++k)
				{
					pair->instances[k] = node();
					pair->attachNodes[k] = node();
				}
			v->driver = &driver;
			v->carSounds = new CarSounds();
			v->carSounds->init(desc);
			v->carSoundsInput = new CarSoundsInput();
			v->engineSoundCommand = 1;
			v->idleRpm = 1000;
			v->maxRpm = 6000;
			v->rpmSpan = 3000;
		}
		CarSoundOps ops;
		ops.isPlaying = &SOpCounts::isPlaying;
		ops.play = &SOpCounts::play;
		ops.stop = &SOpCounts::stop;
		ops.setPitch = &SOpCounts::setPitch;
		ops.setVolume = &SOpCounts::setVolume;
		CarSounds::setOps(ops);
		gDayNightCycle.setTime(22, 0);
	}
	~SDrivenLooks()
	{
		CarSounds::resetOps();
		gDayNightCycle.reset();
		for (lumora::scene::ISceneNode* n : nodes)
			n->drop();
	}
	lumora::scene::ISceneNode* node()
	{
		nodes.push_back(new lumora::scene::CEmptySceneNode());
		return nodes.back();
	}

	LevelObject driver;
	std::vector<lumora::scene::ISceneNode*> nodes;
};

//! Warms up (then runs afterWarmUp), times the frames against a plain read of every vehicle and
//! sets the counters; answers the frames timed.
template <typename Frame>
double timeFrames(benchmark::State& state, std::vector<std::unique_ptr<BenchVehicle>>& vehicles, const Frame& frame,
				  void (*afterWarmUp)() = nullptr)
{
	for (int f = 0; f < kWarmUpFrames; ++f)
		frame();
	if (afterWarmUp != nullptr)
		afterWarmUp();
	double engineNs = 0.0, plainNs = 0.0;
	std::uint64_t blocks = 0;
	float sink = 0.0f;
	for (auto _ : state)
	{
		for (int f = 0; f < kFramesPerRun; ++f)
		{
			const std::uint64_t before = bench::mallocCalls();
			const auto start = Clock::now();
			frame();
			const auto updated = Clock::now();
			blocks += bench::mallocCalls() - before;
			for (auto& v : vehicles)
				sink += v->getPosition().X + v->speed;
			const auto read = Clock::now();
			engineNs += elapsedNs(start, updated);
			plainNs += elapsedNs(updated, read);
		}
	}
	benchmark::DoNotOptimize(sink);
	const double frames = double(state.iterations()) * kFramesPerRun;
	const double perVehicle = frames * kVehicles;
	state.counters["us_per_vehicle"] = perVehicle > 0 ? engineNs / 1e3 / perVehicle : 0;
	state.counters["plain_us_per_vehicle"] = perVehicle > 0 ? plainNs / 1e3 / perVehicle : 0;
	state.counters["ratio"] = plainNs > 0 ? engineNs / plainNs : 0;
	state.counters["heap_blocks_per_frame"] = frames > 0 ? double(blocks) / frames : 0;
	return frames;
}

void BM_VehicleUpdate(benchmark::State& state)
{
	PhysicAttributes::createWorld();
	{
		std::vector<std::unique_ptr<BenchVehicle>> vehicles;
		for (int i = 0; i < kVehicles; ++i)
			vehicles.push_back(makeVehicle(i));
		const auto frame = [&vehicles]() {
			for (auto& v : vehicles)
			{
				v->setDriveStateForward(0.8f);
				v->updateFrame(kFrameMs);
			}
		};
		timeFrames(state, vehicles, frame);
	}
	PhysicAttributes::destroyWorld();
}
BENCHMARK(BM_VehicleUpdate)->Unit(benchmark::kMicrosecond);

void BM_VehicleUpdateSoundAndLights(benchmark::State& state)
{
	PhysicAttributes::createWorld();
	{
		std::vector<std::unique_ptr<BenchVehicle>> vehicles;
		for (int i = 0; i < kVehicles; ++i)
			vehicles.push_back(makeVehicle(i));
		SDrivenLooks looks(vehicles);
		const auto frame = [&vehicles]() {
			for (auto& v : vehicles)
			{
				v->setDriveStateForward(0.8f);
				v->updateFrame(kFrameMs);
				// Braking against the roll, at night, with a front dented into flickering.
				v->vehicleFlags |= Vehicle::kDriveReverse;
				v->moveDirection = 1;
				v->updateLights(kFrameMs / 1000.0f);
				v->updateEffectPair(v->headlights, kFrameMs, 0.45f);
			}
		};
		const double frames = timeFrames(state, vehicles, frame, [] { SOpCounts::calls() = 0; });
		state.counters["sound_ops_per_frame"] = frames > 0 ? double(SOpCounts::calls()) / frames : 0;
	}
	PhysicAttributes::destroyWorld();
}
BENCHMARK(BM_VehicleUpdateSoundAndLights)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
