// The engine sound of 20 vehicles, one update each a frame, through the sound manager's vehicle
// operations over loaded samples, beside the same updates into a do-nothing operation table in
// the same run (counter "ratio" = real operations / do-nothing; target 1.5). Each vehicle has an
// on-load and an off-load set of five layers and sweeps its rpm with the throttle pressed and
// released in turn, so layers start, cross-fade and stop. Counters "calls_per_vehicle" (operation
// calls per vehicle per frame) and "allocs_per_update" (heap blocks per update after warm-up,
// expected 0). The audio engine's round and the sound manager's update run between frames, untimed.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <brix/Fs.h>

#include "BenchRatio.h"
#include "Core/AudioFileCallbacks.h"
#include "IO/Audio/CarSounds.h"
#include "IO/Audio/SoundManager.h"
#include "MallocCounter.h"
#include "Utils/Res/FileManager.h"
#include "audio/HostAudioPullSink.h"
#include "aurix/driver/HostOutputUnit.h"
#include "aurix/engine/AurixEngine.h"
#include "aurix/ios/AurixIphone.h"
#include "fixtures/TempDir.h"
#include "fixtures/WavWriter.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/os/Printer.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kVehicles = 20;
constexpr int kFrames = 60;
constexpr int kLayers = 5;
constexpr int kMaxRpm = 6000;

std::uint64_t gCalls = 0;

// The sound manager's operations, counted.
bool countedIsPlaying(int id, int slot)
{
	++gCalls;
	return SoundManager::carIsSlotPlaying(id, slot);
}
int countedPlay(int id, bool loop, float volume, float pitch)
{
	++gCalls;
	return SoundManager::carPlay(id, loop, volume, pitch);
}
void countedStop(int id, int slot)
{
	++gCalls;
	SoundManager::carStopSlot(id, slot);
}
void countedSetPitch(int id, int slot, float pitch)
{
	++gCalls;
	SoundManager::carSetPitch(id, slot, pitch);
}
void countedSetVolume(int id, int slot, float volume)
{
	++gCalls;
	SoundManager::carSetVolume(id, slot, volume);
}

// The do-nothing table answers "playing" for a slot it handed out, as the real one does, so the
// model takes the same paths.
bool idleIsPlaying(int, int slot)
{
	return slot >= 0;
}
int idlePlay(int, bool, float, float)
{
	return 0;
}
void idleStop(int, int) {}
void idleSetPitch(int, int, float) {}
void idleSetVolume(int, int, float) {}

std::string resArray(int count)
{
	auto be32 = [](std::string& out, std::uint32_t v) {
		for (int shift = 24; shift >= 0; shift -= 8)
			out.push_back(static_cast<char>((v >> shift) & 0xFF));
	};
	std::string out;
	be32(out, static_cast<std::uint32_t>(count + 1));
	for (int i = 0; i <= count; ++i)
	{
		const std::string name = i == 0 ? std::string("dir/first.wav") : "sfx_engine_" + std::to_string(i - 1) + ".wav";
		be32(out, static_cast<std::uint32_t>(name.size()));
		out += name;
		be32(out, 0);
	}
	return out;
}

CarSoundsDesc description(int base)
{
	CarSoundsDesc desc;
	desc.maxRpm = kMaxRpm;
	desc.initialRpm = 1000;
	desc.initialThrottle = 1;
	for (CarSoundsDesc::SLayerSet* set : {&desc.onLoad, &desc.offLoad})
	{
		set->layerCount = kLayers;
		set->volume = 80.0f;
		for (int i = 0; i < kLayers; ++i)
		{
			set->soundIds[i] = base + (set == &desc.onLoad ? i : kLayers + i);
			set->startRpm[i] = i * 1200;
			set->endRpm[i] = i * 1200 + 1600;
			set->recordedRpm[i] = i * 1200 + 800;
		}
	}
	return desc;
}

CarSoundsInput frameInput(int vehicle, int frame)
{
	CarSoundsInput input;
	input.command = 1;
	const int phase = (frame + vehicle * 7) % 120;
	input.throttle = phase < 80 ? 1 : 0;
	input.rpm = phase < 80 ? 800 + phase * 65 : 6000 - (phase - 80) * 120;
	input.gear = 1 + phase / 30;
	input.volume = 1.0f;
	return input;
}

void BM_CarSoundsUpdate(benchmark::State& state)
{
	lumora::os::Printer::Logger = nullptr;
	TempDir dir;
	const int sounds = 2 * kLayers;
	dir.write("Res.array", resArray(sounds));
	std::vector<std::int16_t> loop(5512, 0);
	for (std::size_t i = 0; i < loop.size(); ++i)
		loop[i] = static_cast<std::int16_t>((i % 50) * 400 - 10000);
	for (int i = 0; i < sounds; ++i)
		dir.write("sfx_engine_" + std::to_string(i) + ".wav", wav_writer::pcm16(11025, 1, loop));

	brix::Fs roots;
	roots.SetDataDir(dir.path().c_str());
	FileManager::destroyInstance();
	FileManager::createInstance();
	boost::intrusive_ptr<lumora::io::CBrixFileSystem> files = new lumora::io::CBrixFileSystem(&roots);
	host::HostAudioPullSink sink;
	aurix::HostOutputUnit unit(&sink);
	aurix::AurixIphone* facade = aurix::AurixIphone::getInstance();
	facade->SetOutputUnit(&unit);
	facade->SetManualUpdate(true);
	facade->Initialize();
	AudioFileCallbacks::InstallIntoEngine(files.get());
	SoundManager* manager = SoundManager::getInstance();
	manager->loadSounds();

	CarSoundOps real{countedIsPlaying, countedPlay, countedStop, countedSetPitch, countedSetVolume};
	CarSoundOps idle{idleIsPlaying, idlePlay, idleStop, idleSetPitch, idleSetVolume};
	std::vector<std::unique_ptr<CarSounds>> engines;
	for (int v = 0; v < kVehicles; ++v)
	{
		engines.push_back(std::make_unique<CarSounds>());
		engines.back()->init(description(manager->getBase()));
	}
	// Warm-up: every layer has played once and every emitter the sweep needs exists.
	CarSounds::setOps(real);
	for (int f = 0; f < 240; ++f)
	{
		for (int v = 0; v < kVehicles; ++v)
			engines[static_cast<std::size_t>(v)]->update(frameInput(v, f));
		aurix::AurixEngine::Tick(facade, nullptr);
		sink.render(735);
		manager->Update(16.0);
	}

	double realNs = 0, idleNs = 0;
	std::uint64_t allocations = 0, calls = 0, updates = 0;
	int frame = 0;
	for (auto _ : state)
	{
		CarSounds::setOps(real);
		const std::uint64_t callsBefore = gCalls;
		for (int f = 0; f < kFrames; ++f)
		{
			const std::uint64_t frameBefore = bench::mallocCalls();
			const Clock::time_point start = Clock::now();
			for (int v = 0; v < kVehicles; ++v)
				engines[static_cast<std::size_t>(v)]->update(frameInput(v, frame + f));
			realNs += elapsedNs(start, Clock::now());
			allocations += bench::mallocCalls() - frameBefore;
			// The engine's round and the manager's update, as the game runs them between frames.
			aurix::AurixEngine::Tick(facade, nullptr);
			sink.render(735);
			manager->Update(16.0);
		}
		calls += gCalls - callsBefore;
		updates += std::uint64_t(kFrames) * kVehicles;

		// The same updates into the do-nothing table, on models of their own so the real ones' slots
		// stay as they were.
		state.PauseTiming();
		std::vector<std::unique_ptr<CarSounds>> plain;
		CarSounds::setOps(idle);
		for (int v = 0; v < kVehicles; ++v)
		{
			plain.push_back(std::make_unique<CarSounds>());
			plain.back()->init(description(manager->getBase()));
			for (int f = 0; f < 10; ++f)
				plain.back()->update(frameInput(v, frame + f - 10));
		}
		state.ResumeTiming();
		const Clock::time_point start = Clock::now();
		for (int f = 0; f < kFrames; ++f)
			for (int v = 0; v < kVehicles; ++v)
				plain[static_cast<std::size_t>(v)]->update(frameInput(v, frame + f));
		idleNs += elapsedNs(start, Clock::now());
		frame += kFrames;
	}
	reportRatio(state, realNs, idleNs, double(kFrames) * kVehicles, "updates");
	state.counters["calls_per_vehicle"] = updates > 0 ? double(calls) / double(updates) : 0;
	state.counters["allocs_per_update"] = updates > 0 ? double(allocations) / double(updates) : 0;
	CarSounds::setOps(idle);
	engines.clear();
	CarSounds::shutdown();
	SoundManager::destroyInstance();
	aurix::AurixIphone::DestroyInstance();
	FileManager::destroyInstance();
}
BENCHMARK(BM_CarSoundsUpdate)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
