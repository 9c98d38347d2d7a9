// The hostile-target search of every character once per frame for 25, 50 and 100 characters,
// beside a plain walk of the same active list per character that keeps the nearest other
// character by squared distance (counter "ratio" = search time / plain walk time; target 3).
// Heap blocks per search are counted (counter "allocs_per_call", expected 0).
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "Game/Characters/Character.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponRecord.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ObjectRecords.h"
#include "MallocCounter.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Randomizer.h"

namespace
{
using Clock = std::chrono::steady_clock;
using lumora::core::vector3df;
// Many searches go between two clock reads, so the cost of reading the clock hardly shows: 100
// characters give 20 * 100 = 2000 searches per timing.
constexpr int kFrames = 20;
constexpr int kCivilians = 0;
constexpr int kGang = 2;

// Builds its own crowd on each call and tears it down at the end, since the benchmark library may
// call it several times for one argument.
void BM_FindHostileTargetPerFrame(benchmark::State& state)
{
	lumora::os::Printer::Logger = nullptr;
	const int count = static_cast<int>(state.range(0));
	GameObjectManager* manager = GameObjectManager::createInstance();
	FactionsManager* factions = FactionsManager::getInstance();
	// The relation is set in both directions, so both halves of the crowd have enemies to look
	// for.
	factions->setRelation(kCivilians, kGang, -1);
	factions->setRelation(kGang, kCivilians, -1);
	SWeaponRecord record;
	record.type = 3;
	record.pellets = 1;
	record.damage = 25;
	record.range = 2500;
	SLevelObjectRecord head;
	head.type = 7;
	// One weapon on this function's stack is shared by all the characters through raw pointers.
	Weapon pistol;
	pistol.initFromRecord(head, record);
	// Half civilians, half gang, scattered over a 4000-unit square (a seeded source): some pairs
	// lie beyond the 3000 units of hostility.
	lumora::os::Randomizer::reset();
	std::vector<Character*> characters;
	for (int i = 0; i < count; ++i)
	{
		auto* c = new Character();
		c->setCategory(8);
		c->setFlags(LevelObject::kFlagEnabled | LevelObject::kFlagDamageable);
		// Even indices become civilians, so 25 characters split into 13 civilians and 12 gang
		// members.
		c->faction = i % 2 == 0 ? kCivilians : kGang;
		c->weapon = &pistol;
		c->animation.base.clip = 0;
		c->setPosition(vector3df(float(lumora::os::Randomizer::rand() % 4000), float(lumora::os::Randomizer::rand() % 4000), 0.0f));
		// The plain walk goes through this same list, so a character left out of it would not be
		// seen there.
		manager->addObject(c, GameObjectManager::kActive);
		characters.push_back(c);
	}
	double searchNs = 0, walkNs = 0;
	std::uint64_t allocations = 0, calls = 0;
	// Adding up the found pointers uses each result, so the compiler cannot drop either loop.
	std::uintptr_t sum = 0;
	for (auto _ : state)
	{
		const std::uint64_t before = bench::mallocCalls();
		Clock::time_point start = Clock::now();
		for (int f = 0; f < kFrames; ++f)
			for (Character* c : characters)
				sum += reinterpret_cast<std::uintptr_t>(c->findHostileTarget());
		searchNs += elapsedNs(start, Clock::now());
		// Read before the plain walk starts, so only blocks taken by the searches are counted.
		allocations += bench::mallocCalls() - before;
		calls += std::uint64_t(kFrames) * characters.size();
		start = Clock::now();
		for (int f = 0; f < kFrames; ++f)
			for (Character* c : characters)
			{
				const vector3df at = c->getPosition();
				const LevelObject* nearest = nullptr;
				float best = 0.0f;
				for (LevelObject* o = manager->getFirstObject(GameObjectManager::kActive); o != nullptr; o = o->next)
				{
					// The character itself must be skipped: at distance zero it would beat all the
					// others.
					if (o == c || !LevelObject::isCharacterCategory(o->getCategory()))
						continue;
					const float d2 = at.getDistanceFromSQ(o->getPosition());
					// The null test admits the first candidate while best is still 0. On a tie the
					// earlier one in the list stays.
					if (nearest == nullptr || d2 < best)
					{
						nearest = o;
						best = d2;
					}
				}
				sum += reinterpret_cast<std::uintptr_t>(nearest);
			}
		walkNs += elapsedNs(start, Clock::now());
	}
	benchmark::DoNotOptimize(sum);
	reportRatio(state, searchNs, walkNs, double(kFrames), "frames");
	state.counters["allocs_per_call"] = calls > 0 ? double(allocations) / double(calls) : 0.0;
	std::printf("%d characters: target search / plain walk %.2f (target 3), allocations per search %.2f (target 0)\n",
				count, walkNs > 0 ? searchNs / walkNs : 0.0, calls > 0 ? double(allocations) / double(calls) : 0.0);
	// The characters must let go of the pistol before the manager goes, so no teardown code can
	// reach it through them.
	for (Character* c : characters)
		c->weapon = nullptr;
	// Without this, the 50-character run would start with the 25 earlier ones still in the active
	// list.
	GameObjectManager::destroyInstance();
	FactionsManager::destroyInstance();
}
BENCHMARK(BM_FindHostileTargetPerFrame)->ArgName("characters")->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
