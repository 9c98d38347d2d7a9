// The game-object manager's metatype paths over a writer-made table of 256 metatypes, each against
// a plain reference in the same run (counter "ratio" = manager time / reference time):
// - createFromMetatype of every model-less prop metatype (made and destroyed), against a bare parse
//   of the same record bytes into a plain record (target 2x);
// - findMetatypeByName of 5,000 names (about half of them found), against a strncasecmp loop over
//   the names with their lengths known (target 1.5x).
#include <strings.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/TempDir.h"
#include "lumora/os/Printer.h"

namespace
{
using Clock = std::chrono::steady_clock;
namespace low = level_object_writer;

constexpr int kMetatypes = 256;
constexpr int kNames = 5000;

// Every fifth metatype a placeholder, the rest model-less props named "Prop_<index>" in varied case.
std::string metatypeName(int index)
{
	char text[32];
	std::snprintf(text, sizeof(text), index % 2 ? "Prop_%03d" : "PROP_%03d", index);
	return text;
}

bool isPlaceholder(int index)
{
	return index % 5 == 4;
}

std::map<int, std::string> metatypeRecords()
{
	std::map<int, std::string> records;
	for (int i = 0; i < kMetatypes; ++i)
	{
		if (isPlaceholder(i))
			continue;
		low::SHead head;
		head.Type = 0;
		head.Name = metatypeName(i);
		head.Position[0] = float(i);
		records[i] = low::prop(head);
	}
	return records;
}

//! The manager over the table written into a temporary folder.
struct SManager
{
	TempDir dir;
	GameObjectManager* manager = nullptr;
	std::map<int, std::string> records = metatypeRecords();

	SManager()
	{
		lumora::os::Printer::Logger = nullptr;
		manager = GameObjectManager::createInstance();
		dir.write("metatypes.gmap", low::metatypeTable(records));
		if (!manager->loadMetatypes(dir.file("metatypes.gmap").c_str()))
			std::fprintf(stderr, "world_objects_bench: the metatype table was refused\n");
	}
	~SManager() { GameObjectManager::destroyInstance(); }
};

//! The head's fields as a bare reader takes them, into a plain record.
struct SPlainHead
{
	std::int32_t type, flags, listKind, unused0, mapIcon, preload, unused1;
	std::string name, model, node;
	float position[3], rotation[3];
};

class BareReader
{
public:
	BareReader(const unsigned char* bytes, std::size_t size) : at(bytes), end(bytes + size) {}
	bool int32(std::int32_t& out) { return take(&out, 4); }
	bool real(float& out) { return take(&out, 4); }
	bool text(std::string& out)
	{
		std::int32_t length = 0;
		if (!int32(length) || length < 0 || length > end - at)
			return false;
		out.assign(reinterpret_cast<const char*>(at), std::size_t(length));
		at += length;
		return true;
	}

private:
	bool take(void* out, std::size_t size)
	{
		if (std::size_t(end - at) < size)
			return false;
		std::memcpy(out, at, size);
		at += size;
		return true;
	}
	const unsigned char* at;
	const unsigned char* end;
};

SPlainHead* bareParse(const unsigned char* bytes, std::size_t size)
{
	SPlainHead* head = new SPlainHead();
	BareReader in(bytes, size);
	bool ok = in.int32(head->type) && in.text(head->name) && in.int32(head->flags) && in.int32(head->listKind) &&
			  in.int32(head->unused0) && in.int32(head->mapIcon) && in.text(head->model) && in.text(head->node) &&
			  in.int32(head->preload);
	for (float& v : head->position)
		ok = ok && in.real(v);
	for (float& v : head->rotation)
		ok = ok && in.real(v);
	ok = ok && in.int32(head->unused1);
	if (!ok)
	{
		delete head;
		return nullptr;
	}
	return head;
}

void BM_CreateFromMetatypeBesideABareParse(benchmark::State& state)
{
	SManager m;
	std::vector<int> indices;
	for (const auto& entry : m.records)
		indices.push_back(entry.first);
	double engineNs = 0, plainNs = 0;
	std::uint64_t missing = 0;
	for (auto _ : state)
	{
		Clock::time_point start = Clock::now();
		for (int index : indices)
		{
			LevelObject* object = m.manager->createFromMetatype(index);
			missing += object == nullptr;
			benchmark::DoNotOptimize(object);
			delete object;
		}
		engineNs += elapsedNs(start, Clock::now());
		start = Clock::now();
		for (int index : indices)
		{
			SPlainHead* head = bareParse(m.manager->getMetatypeBlob(index), std::size_t(m.manager->getMetatypeSize(index)));
			missing += head == nullptr;
			benchmark::DoNotOptimize(head);
			delete head;
		}
		plainNs += elapsedNs(start, Clock::now());
	}
	reportRatio(state, engineNs, plainNs, double(indices.size()), "objects");
	state.counters["missing"] = double(missing);
}
BENCHMARK(BM_CreateFromMetatypeBesideABareParse)->Unit(benchmark::kMicrosecond);

void BM_FindMetatypeByNameBesideAStrncasecmpLoop(benchmark::State& state)
{
	SManager m;
	// The reference's table: names and lengths of the metatypes that are not placeholders.
	std::vector<std::pair<std::string, std::size_t>> table;
	std::vector<int> tableIndex;
	for (const auto& entry : m.records)
	{
		table.emplace_back(metatypeName(entry.first), metatypeName(entry.first).size());
		tableIndex.push_back(entry.first);
	}
	// Names an object may carry: a metatype's name with a suffix (in other case), or no metatype's.
	std::vector<std::string> names;
	for (int i = 0; i < kNames; ++i)
	{
		char text[48];
		const int index = (i * 37) % kMetatypes;
		if (i % 2 == 0)
			std::snprintf(text, sizeof(text), "prop_%03d_%02d", index, i % 100);
		else
			std::snprintf(text, sizeof(text), "Crate_%03d", index);
		names.push_back(text);
	}
	double engineNs = 0, plainNs = 0;
	std::int64_t engineSum = 0, plainSum = 0;
	for (auto _ : state)
	{
		Clock::time_point start = Clock::now();
		for (const std::string& name : names)
			engineSum += m.manager->findMetatypeByName(name.c_str());
		engineNs += elapsedNs(start, Clock::now());
		start = Clock::now();
		for (const std::string& name : names)
		{
			int best = -1;
			std::size_t bestLength = 0;
			for (std::size_t k = 0; k < table.size(); ++k)
				if (table[k].second > bestLength && strncasecmp(name.c_str(), table[k].first.c_str(), table[k].second) == 0)
				{
					best = tableIndex[k];
					bestLength = table[k].second;
				}
			plainSum += best;
		}
		plainNs += elapsedNs(start, Clock::now());
	}
	reportRatio(state, engineNs, plainNs, double(names.size()), "names");
	// Both answer the same metatypes, or the comparison means nothing.
	state.counters["answers_differ"] = engineSum != plainSum ? 1.0 : 0.0;
}
BENCHMARK(BM_FindMetatypeByNameBesideAStrncasecmpLoop)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
