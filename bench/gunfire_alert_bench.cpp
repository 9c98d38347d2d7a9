// The gunfire alert of one shot over 200 active objects, against a plain walk of the same list in the
// same run: half the objects are non-player characters (object type 8, the ones that hear it), half
// plain props. Each round one shot alerts the list; the plain walk reads every object's type and
// counts the listeners. "ratio" is the alert's time over the walk's (target 1.5); "allocs_per_call"
// counts the heap blocks one alert asks for (target 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "Game/AI/NPC.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "MallocCounter.h"
#include "lumora/os/Printer.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr int kObjects = 200;
constexpr int kRounds = 1000;
constexpr int kListeningType = 8;
constexpr int kPropType = 0;

void BM_GunfireAlert(benchmark::State& state)
{
	lumora::os::Printer::Logger = nullptr;
	GameObjectManager* manager = GameObjectManager::createInstance();
	for (int i = 0; i < kObjects; ++i)
	{
		LevelObject* object = nullptr;
		if (i % 2 == 0)
			object = new NPC();
		else
			object = new LevelObject();
		object->setCategory(i % 2 == 0 ? kListeningType : kPropType);
		manager->addObject(object, GameObjectManager::kActive);
	}
	if (manager->countObjects(GameObjectManager::kActive) != kObjects)
		state.SkipWithError("the active list does not hold the objects");
	double alertNs = 0, walkNs = 0;
	std::uint64_t allocations = 0;
	std::uint64_t calls = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = bench::mallocCalls();
		const auto start = Clock::now();
		for (int r = 0; r < kRounds; ++r)
			Character::alertActiveCharactersToGunfire();
		const auto alerted = Clock::now();
		allocations += bench::mallocCalls() - before;
		calls += kRounds;
		int listeners = 0;
		for (int r = 0; r < kRounds; ++r)
		{
			for (LevelObject* object = manager->getFirstObject(GameObjectManager::kActive); object != nullptr;
				 object = object->next)
				listeners += object->getCategory() == kListeningType ? 1 : 0;
			benchmark::DoNotOptimize(listeners);
		}
		const auto walked = Clock::now();
		alertNs += elapsedNs(start, alerted);
		walkNs += elapsedNs(alerted, walked);
	}
	reportRatio(state, alertNs, walkNs, kRounds, "alerts");
	state.counters["allocs_per_call"] = calls > 0 ? double(allocations) / double(calls) : 0.0;
	std::printf("gunfire alert / plain walk: %.2f (target 1.5), allocations per alert %.2f (target 0)\n",
				walkNs > 0 ? alertNs / walkNs : 0.0, calls > 0 ? double(allocations) / double(calls) : 0.0);
	GameObjectManager::destroyInstance();
}
BENCHMARK(BM_GunfireAlert)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
