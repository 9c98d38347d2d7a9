// The ambient spawner's frame with 300 groups of 50 places each and 150 objects in the active list,
// every place refused as occupied so each group scans the list for all its candidates, against a
// plain walk doing the same distance tests over the same list in the same run (counter "ratio" =
// spawner time / plain time, target 3x), and the heap blocks a spawner frame asks for (target 0).
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "MallocCounter.h"
#include "Game/Spawning/SpawnGroup.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ObjectRecordReader.h"
#include "fixtures/SpawnRecordWriter.h"
#include "lumora/os/Printer.h"

namespace spawner_bench
{
using Clock = std::chrono::steady_clock;
using lumora::core::vector3df;

constexpr int kGroups = 300;
constexpr int kRecords = 50;
constexpr int kObjects = 150;
constexpr int kFrameMs = 16;
constexpr float kOccupied = SpawnManager::kOccupiedRadius;

//! A kind-17 group of the camera's reach (class 2) whose places lie round the far reference points.
void makeGroups()
{
	for (int g = 0; g < kGroups; ++g)
	{
		auto* group = new SpawnGroup();
		group->kind = 17;
		group->spawnClass = 2;
		group->lower.set(-10000.0f, -10000.0f, -1000.0f);
		group->upper.set(10000.0f, 10000.0f, 1000.0f);
		group->dayCap = group->nightCap = 100;
		group->timer = 0;
		for (int r = 0; r < kRecords; ++r)
		{
			SpawnRecord record;
			const float angle = 6.2831853f * float(g * kRecords + r) / float(kGroups * kRecords);
			record.position.set(3900.0f + 3000.0f * std::cos(angle), 3000.0f * std::sin(angle), 0.0f);
			group->records.push_back(record);
		}
		for (SpawnRecord& record : group->records)
			group->recordPointers.push_back(&record);
		group->candidates.reserve(kRecords);
	}
}

//! Objects on a grid over the places' ring, each place within 500 units of one.
void makeObjects(GameObjectManager& objects)
{
	for (int i = 0; i < kObjects; ++i)
	{
		auto* object = new LevelObject();
		object->setCategory(0);
		object->enable();
		const int row = i / 15, column = i % 15;
		object->setPosition({900.0f + 600.0f * float(column), -3000.0f + 600.0f * float(row) + 300.0f, 0.0f});
		objects.addObject(object, GameObjectManager::kActive);
	}
}

//! The same tests over the same data, in one flat pass: candidates by the two distances, then the
//! first candidate no object crowds.
int plainFrame(GameObjectManager& objects, const std::vector<SpawnGroup*>& groups, const vector3df& a, const vector3df& b)
{
	int free = 0;
	const float min2 = 2500.0f * 2500.0f, max2 = 3200.0f * 3200.0f, near2 = kOccupied * kOccupied;
	for (const SpawnGroup* group : groups)
		for (const SpawnRecord* record : group->recordPointers)
		{
			const vector3df& p = record->position;
			const float da = (p.X - a.X) * (p.X - a.X) + (p.Y - a.Y) * (p.Y - a.Y);
			const float db = (p.X - b.X) * (p.X - b.X) + (p.Y - b.Y) * (p.Y - b.Y);
			if (da <= min2 || db >= max2)
				continue;
			bool crowded = false;
			for (LevelObject* o = objects.getFirstObject(GameObjectManager::kActive); o != nullptr && !crowded; o = o->next)
			{
				const vector3df q = o->getPosition();
				crowded = o->isEnabled() && (q.X - p.X) * (q.X - p.X) + (q.Y - p.Y) * (q.Y - p.Y) < near2;
			}
			free += crowded ? 0 : 1;
		}
	return free;
}

void BM_SpawnerFrame(benchmark::State& state)
{
	lumora::os::Printer::setLogLevel(lumora::ELL_NONE);
	GameObjectManager* objects = GameObjectManager::createInstance();
	SpawnManager* spawner = SpawnManager::getInstance();
	spawner->reset();
	// A kind-17 point of no template: index 255 takes kind 17's profile, as every group below.
	level_object_writer::SHead head;
	head.Type = 12;
	head.Name = "Bench_Point";
	spawn_record_writer::SPoint tail;
	tail.Kind = 17;
	tail.Metatypes = {1};
	const std::string record = spawn_record_writer::point(head, tail);
	ObjectRecordReader reader(reinterpret_cast<const unsigned char*>(record.data()), int(record.size()), "bench", 0);
	spawner->readSpawnRecord(reader);
	spawner->prepare();
	makeGroups();
	makeObjects(*objects);
	SpawnManager::SWorld world;
	world.kind17Cap = 100;
	spawner->setWorldOverride(&world);
	std::vector<int> active;
	active.reserve(kGroups);
	const vector3df eye(0.0f, 0.0f, 0.0f), target(1.0f, 0.0f, 0.0f);
	const auto spawnerFrame = [&] {
		spawner->updateSpawnAreaFrom(eye, target, kFrameMs);
		active.clear();
		spawner->collectActiveGroups(active);
		for (int g : active)
			spawner->updateGroup(g, kFrameMs);
	};
	spawnerFrame();
	double engineNs = 0.0, plainNs = 0.0;
	std::uint64_t blocks = 0;
	int free = 0;
	unsigned frame = 0;
	for (auto _ : state)
	{
		const bool plainFirst = (++frame & 1) != 0;
		for (int pass = 0; pass < 2; ++pass)
		{
			if ((pass == 0) == plainFirst)
			{
				const auto start = Clock::now();
				free += plainFrame(*objects, spawner->getGroups(), spawner->getPointA(2), spawner->getPointB(2));
				plainNs += elapsedNs(start, Clock::now());
			}
			else
			{
				const std::uint64_t before = bench::mallocCalls();
				const auto start = Clock::now();
				spawnerFrame();
				engineNs += elapsedNs(start, Clock::now());
				blocks += bench::mallocCalls() - before;
			}
		}
	}
	benchmark::DoNotOptimize(free);
	reportRatio(state, engineNs, plainNs, double(kGroups), "groups");
	state.counters["heap_blocks_per_frame"] = double(blocks) / double(state.iterations());
	state.counters["live"] = spawner->liveAmbientCount();
	spawner->setWorldOverride(nullptr);
	spawner->reset();
	GameObjectManager::destroyInstance();
}
BENCHMARK(BM_SpawnerFrame)->Unit(benchmark::kMillisecond);
} // namespace spawner_bench

BENCHMARK_MAIN();
