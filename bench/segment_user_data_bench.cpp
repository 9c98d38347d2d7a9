// Reading the game records of a city's 13,000 segments as a saved batch's load does (the world
// mesh's extension read from the segments member in memory, the records placed in the level
// arena), against a plain parse of the same bytes into plain structs (counter "ratio" = the
// game's time / the plain time). The blocks mix the town's kinds: lights without collision, props
// with a quad, a body and their shape, swimming zones and cappings with faces, absent records.
#include <chrono>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "Game/LumoraExtensions/CGameBatchMesh.h"
#include "Game/LumoraExtensions/CWorldBatchMesh.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/LumoraExtensions/SegmentUserData.h"
#include "Game/States/LevelArena.h"
#include "Game/World/PhysicsBodyData.h"
#include "lumora/io/CMemoryReadFile.h"

namespace
{
using Clock = std::chrono::steady_clock;
constexpr std::uint32_t kSegments = 13000;

BatchSegmentInfo* recordOfKind(std::uint32_t k)
{
	switch (k % 5)
	{
	case 0:
		return nullptr;
	case 1:
		return LevelArena::newHeapSegmentRecord(8);
	case 2:
	case 3:
	{
		BatchSegmentInfo* prop = LevelArena::newHeapSegmentRecord(3);
		prop->collision = LevelArena::newHeapCollisionRecord();
		prop->collision->x = float(k);
		prop->collision->bodyData = LevelArena::newBodyRecord();
		auto* polygon = new (prop->collision->shapeStorage) physics::b2PolygonDef();
		polygon->SetAsBox(1.0f, 0.5f);
		prop->collision->shape = polygon;
		return prop;
	}
	default:
	{
		BatchSegmentInfo* zone = LevelArena::newHeapSegmentRecord(10);
		zone->collision = LevelArena::newHeapCollisionRecord();
		zone->entries = {{0, 1, 2, 0xFFFF, 1}, {0, 2, 3, 0xFFFF, 1}, {4, 5, 6, 0xFFFF, 0}};
		return zone;
	}
	}
}

//! The stored blocks of 13,000 segments, one after the other, as the segments member holds them
//! between the segment records.
std::vector<std::uint8_t> cityBlocks()
{
	std::vector<std::uint8_t> bytes;
	for (std::uint32_t k = 0; k < kSegments; ++k)
	{
		BatchSegmentInfo* record = recordOfKind(k);
		segment_user_data::write(record, bytes, false);
		LevelArena::releaseHeapRecord(record);
	}
	LevelArena::reset();
	return bytes;
}

// --- the plain reference: the same fields into plain structs ------------------------------------
struct SPlainFace
{
	std::uint16_t v[4];
	std::uint8_t up;
};
struct SPlainRecord
{
	std::uint16_t type;
	std::uint32_t linked;
	float place[3];
	float body[8];
	std::uint8_t shapeKind;
	float shape[9];
	std::vector<SPlainFace> faces;
};

template <class T>
T take(const std::uint8_t*& p)
{
	T value;
	std::memcpy(&value, p, sizeof(T));
	p += sizeof(T);
	return value;
}

std::size_t plainParse(const std::vector<std::uint8_t>& bytes, std::vector<SPlainRecord>& out)
{
	out.clear();
	const std::uint8_t* p = bytes.data();
	const std::uint8_t* end = p + bytes.size();
	while (p < end)
	{
		if (take<std::uint8_t>(p) == 0)
			continue;
		SPlainRecord& r = out.emplace_back();
		r.type = take<std::uint16_t>(p);
		r.linked = take<std::uint32_t>(p);
		if (take<std::uint8_t>(p) != 0)
		{
			for (float& v : r.place)
				v = take<float>(p);
			if (take<std::uint8_t>(p) != 0)
			{
				r.body[0] = take<float>(p), r.body[1] = take<float>(p), r.body[2] = take<float>(p), r.body[3] = take<float>(p);
				r.body[4] = take<std::uint8_t>(p), r.body[5] = float(take<std::int32_t>(p));
				r.body[6] = take<float>(p), r.body[7] = take<float>(p);
			}
			if (take<std::uint8_t>(p) != 0)
			{
				r.shapeKind = take<std::uint8_t>(p);
				const int n = r.shapeKind == 1 ? 3 : 2 * take<std::int32_t>(p);
				for (int k = 0; k < n && k < 8; ++k)
					r.shape[k] = take<float>(p);
				p += 12;
			}
		}
		if (take<std::uint8_t>(p) != 0)
		{
			r.faces.resize(take<std::uint16_t>(p));
			for (SPlainFace& f : r.faces)
			{
				for (std::uint16_t& v : f.v)
					v = take<std::uint16_t>(p);
				f.up = take<std::uint8_t>(p);
			}
		}
	}
	return out.size();
}

void BM_ReadSegmentGameRecords(benchmark::State& state)
{
	std::vector<std::uint8_t> bytes = cityBlocks();
	std::vector<SPlainRecord> plain;
	plain.reserve(kSegments);
	double engineNs = 0, plainNs = 0;
	std::uint32_t kept = 0;
	for (auto _ : state)
	{
		{
			boost::intrusive_ptr<CWorldBatchMesh> mesh = new CWorldBatchMesh(48, 0, 4, 0, 2);
			lumora::io::CMemoryReadFile file(bytes.data(), int(bytes.size()), "segments_info.bin", false);
			struct
			{
				lumora::scene::CBatchMesh::SSegment Segment{};
				std::uint8_t Extension[4] = {};
			} slot;
			const auto start = Clock::now();
			for (std::uint32_t k = 0; k < kSegments; ++k)
			{
				slot.Segment.Id = k;
				mesh->loadSegmentExtension(slot.Extension, &file, false);
			}
			engineNs += elapsedNs(start, Clock::now());
			kept = mesh->getGameData().size();
		}
		LevelArena::reset();
		const auto start = Clock::now();
		benchmark::DoNotOptimize(plainParse(bytes, plain));
		plainNs += elapsedNs(start, Clock::now());
	}
	if (kept != plain.size())
		state.SkipWithError("the game kept another number of records than the plain parse");
	state.counters["records"] = kept;
	state.counters["bytes"] = double(bytes.size());
	reportRatio(state, engineNs, plainNs, kSegments, "blocks");
}
BENCHMARK(BM_ReadSegmentGameRecords)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
