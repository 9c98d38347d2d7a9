// The stored form of a segment's game record: what the game's batch mesh writes after a segment
// record, what the world mesh reads back, and what it does with blocks that do not hold.
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/LumoraExtensions/CGameBatchMesh.h"
#include "Game/LumoraExtensions/CWorldBatchMesh.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/LumoraExtensions/SegmentUserData.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/LevelArena.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "fixtures/LogCapture.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "memory/TrackedAllocator.h"
#include "physics/b2World.h"
#include "physics/native/PolygonGeometry.h"

namespace segment_user_data_test
{
using Bytes = std::vector<std::uint8_t>;

//! A segment record with its extension right behind it, as the meshes lay them out.
struct SSegmentSlot
{
	lumora::scene::CBatchMesh::SSegment Segment{};
	std::uint8_t Extension[4] = {};
};
static_assert(offsetof(SSegmentSlot, Extension) == sizeof(lumora::scene::CBatchMesh::SSegment));

//! A lamp post with everything the format holds: a polygon collision with its body and faces.
BatchSegmentInfo* fullRecord()
{
	BatchSegmentInfo* record = LevelArena::newHeapSegmentRecord(3);
	record->linkedId = 0x01020304;
	SegmentCollisionInfo* info = LevelArena::newHeapCollisionRecord();
	info->angle = 0.5f;
	info->x = 612.5f;
	info->y = -193.25f;
	PhysicsBodyData* body = LevelArena::newBodyRecord();
	body->bottom = -2.5f;
	body->top = 480.0f;
	body->height0 = 1.0f;
	body->height1 = 2.0f;
	body->flag = 1;
	body->segment = 41;
	body->height2 = 3.0f;
	body->height3 = 4.0f;
	info->bodyData = body;
	auto* polygon = new (info->shapeStorage) physics::b2PolygonDef();
	polygon->SetAsBox(1.0f, 0.25f);
	polygon->density = 1.0f;
	polygon->restitution = 0.125f;
	polygon->filter.categoryBits = 3;
	polygon->filter.maskBits = 0xFFF0;
	info->shape = polygon;
	record->collision = info;
	record->entries = {{0, 1, 2, 0xFFFF, 1}, {2, 1, 3, 0xFFFF, 0}};
	return record;
}

//! Written by the game's mesh, read by the world's, through their extension operations.
BatchSegmentInfo* roundTrip(BatchSegmentInfo* record, bool swap, Bytes* written = nullptr)
{
	boost::intrusive_ptr<CGameBatchMesh> game = new CGameBatchMesh();
	SSegmentSlot out;
	SegmentGameDataTable::writeHandle(out.Extension, game->getGameData().add(record));
	lumora::io::CMemoryWriteFile file(64);
	game->saveSegmentExtension(out.Extension, &file, swap);
	Bytes bytes(file.getBuffer(), file.getBuffer() + file.getBufferSize());
	if (written != nullptr)
		*written = bytes;

	boost::intrusive_ptr<CWorldBatchMesh> world = new CWorldBatchMesh(48, 0, 4, 0, 2);
	SSegmentSlot in;
	in.Segment.Id = 7;
	lumora::io::CMemoryReadFile readFile(bytes.data(), int(bytes.size()), "segments_info.bin", false);
	EXPECT_TRUE(world->loadSegmentExtension(in.Extension, &readFile, swap));
	EXPECT_EQ(readFile.getPos(), int(bytes.size())) << "the block read whole";
	BatchSegmentInfo* read = world->getGameData().resolve(SegmentGameDataTable::readHandle(in.Extension));
	// Taken out of the meshes, which would free them: the test owns both now.
	game->getGameData().clear();
	world->getGameData().clear();
	return read;
}

struct SegmentUserData : ::testing::Test
{
	SegmentUserData() { GS3DStuff::ResetLevelArena(); }
	~SegmentUserData() override { GS3DStuff::ResetLevelArena(); }
};

TEST_F(SegmentUserData, ReadsBackWhatTheGameMeshWroteInBothByteOrders)
{
	for (bool swap : {false, true})
	{
		SCOPED_TRACE(swap ? "swapped" : "native");
		BatchSegmentInfo* record = fullRecord();
		Bytes bytes;
		BatchSegmentInfo* read = roundTrip(record, swap, &bytes);
		ASSERT_NE(read, nullptr);
		// 1 + 2 + 4, collision 1 + 12 + 1 + 29 + 1 + 1 + 4 + 32 + 12, entries 1 + 2 + 18.
		EXPECT_EQ(bytes.size(), 7u + 93u + 21u);
		EXPECT_EQ(bytes[0], 0xFF) << "flags are written 0xFF";
		EXPECT_EQ(bytes[swap ? 6 : 3], 0x04) << "the linked id's low byte where the order puts it";
		EXPECT_EQ(read->type, 3);
		EXPECT_EQ(read->flags, 0);
		EXPECT_EQ(read->linkedId, 0x01020304u);
		EXPECT_EQ(read->linkedSegment, nullptr) << "a link waits for the loader to re-link it";
		EXPECT_TRUE(LevelArena::inSegmentPool(read));
		ASSERT_NE(read->collision, nullptr);
		const SegmentCollisionInfo& c = *read->collision;
		EXPECT_TRUE(LevelArena::inCollisionPool(&c));
		EXPECT_FLOAT_EQ(c.angle, 0.5f);
		EXPECT_FLOAT_EQ(c.x, 612.5f);
		EXPECT_FLOAT_EQ(c.y, -193.25f);
		EXPECT_EQ(c.enabled, 1);
		ASSERT_NE(c.bodyData, nullptr);
		EXPECT_TRUE(LevelArena::inBodyPool(c.bodyData));
		const PhysicsBodyData& b = *c.bodyData;
		EXPECT_EQ(std::vector<float>({b.bottom, b.top, b.height0, b.height1, b.height2, b.height3}),
				  std::vector<float>({-2.5f, 480.0f, 1.0f, 2.0f, 3.0f, 4.0f}));
		EXPECT_EQ(b.flag, 1);
		EXPECT_EQ(b.segment, 41);
		ASSERT_NE(c.shape, nullptr);
		EXPECT_EQ(static_cast<const void*>(c.shape), static_cast<const void*>(c.shapeStorage)) << "in the record's own storage";
		ASSERT_EQ(c.shape->type, physics::e_polygonShape);
		const auto& p = static_cast<const physics::b2PolygonDef&>(*c.shape);
		const auto& q = static_cast<const physics::b2PolygonDef&>(*record->collision->shape);
		ASSERT_EQ(p.vertexCount, 4);
		for (int k = 0; k < 4; ++k)
		{
			EXPECT_EQ(p.vertices[k].x, q.vertices[k].x);
			EXPECT_EQ(p.vertices[k].y, q.vertices[k].y);
		}
		EXPECT_FLOAT_EQ(p.density, 1.0f);
		EXPECT_FLOAT_EQ(p.restitution, 0.125f);
		EXPECT_FLOAT_EQ(p.friction, 0.2f) << "not stored: the default";
		EXPECT_EQ(p.filter.categoryBits, 3);
		EXPECT_EQ(p.filter.maskBits, 0xFFF0);
		ASSERT_EQ(read->entries.size(), 2u);
		EXPECT_EQ(read->entries[1].C, 3);
		EXPECT_EQ(read->entries[1].D, 0xFFFF);
		EXPECT_EQ(read->entries[0].Up, 1);
		EXPECT_EQ(read->entries[1].Up, 0);
		LevelArena::releaseHeapRecord(record);
	}
}

TEST_F(SegmentUserData, ACircleAndTheSmallestBlocksKeepTheirSizes)
{
	for (bool swap : {false, true})
	{
		SCOPED_TRACE(swap ? "swapped" : "native");
		BatchSegmentInfo* light = LevelArena::newHeapSegmentRecord(8);
		Bytes bytes;
		BatchSegmentInfo* read = roundTrip(light, swap, &bytes);
		const Bytes nine = swap ? Bytes{0xFF, 0, 8, 0, 0, 0, 0, 0, 0} : Bytes{0xFF, 8, 0, 0, 0, 0, 0, 0, 0};
		EXPECT_EQ(bytes, nine) << "no collision, no entries: 9 bytes";
		ASSERT_NE(read, nullptr);
		EXPECT_EQ(read->type, 8);
		EXPECT_EQ(read->collision, nullptr);
		LevelArena::releaseHeapRecord(light);

		EXPECT_EQ(roundTrip(nullptr, swap, &bytes), nullptr);
		EXPECT_EQ(bytes, Bytes{0}) << "an absent record: 1 byte";

		BatchSegmentInfo* fountain = LevelArena::newHeapSegmentRecord(3);
		fountain->collision = LevelArena::newHeapCollisionRecord();
		auto* circle = new (fountain->collision->shapeStorage) physics::b2CircleDef();
		circle->radius = 3.0f;
		circle->localPosition.Set(0.5f, -0.5f);
		fountain->collision->shape = circle;
		read = roundTrip(fountain, swap, &bytes);
		ASSERT_NE(read, nullptr);
		ASSERT_NE(read->collision, nullptr);
		EXPECT_EQ(read->collision->bodyData, nullptr);
		ASSERT_NE(read->collision->shape, nullptr);
		ASSERT_EQ(read->collision->shape->type, physics::e_circleShape);
		const auto& c = static_cast<const physics::b2CircleDef&>(*read->collision->shape);
		EXPECT_FLOAT_EQ(c.radius, 3.0f);
		EXPECT_FLOAT_EQ(c.localPosition.x, 0.5f);
		EXPECT_FLOAT_EQ(c.localPosition.y, -0.5f);
		EXPECT_FLOAT_EQ(c.density, 0.0f);
		LevelArena::releaseHeapRecord(fountain);
	}
}

// --- damaged blocks ------------------------------------------------------------------------------

//! Little-endian block pieces.
struct SBlock
{
	Bytes B;
	SBlock& u8(std::uint8_t v)
	{
		B.push_back(v);
		return *this;
	}
	SBlock& u16(std::uint16_t v) { return raw(&v, 2); }
	SBlock& i32(std::int32_t v) { return raw(&v, 4); }
	SBlock& f32(float v) { return raw(&v, 4); }
	SBlock& raw(const void* p, std::size_t n)
	{
		B.insert(B.end(), static_cast<const std::uint8_t*>(p), static_cast<const std::uint8_t*>(p) + n);
		return *this;
	}
	//! A record of type 3 with a collision (no body) up to its shape kind.
	static SBlock collisionHead(std::uint8_t kind)
	{
		SBlock b;
		b.u8(1).u16(3).i32(0).u8(1).f32(0).f32(10).f32(20).u8(0).u8(1).u8(kind);
		return b;
	}
	//! Density, restitution, category, mask; then no entries.
	SBlock& shapeTail(float density = 1.0f)
	{
		f32(density).f32(0).u16(1).u16(0xFFFF);
		return u8(0);
	}
	SBlock& polygon(const std::vector<float>& xy)
	{
		i32(std::int32_t(xy.size() / 2));
		for (float v : xy)
			f32(v);
		return shapeTail();
	}
};

//! A file in memory that does not say so: its bytes can only be read in order.
class CStreamOnlyFile : public lumora::io::CMemoryReadFile
{
public:
	CStreamOnlyFile(std::uint8_t* bytes, int size) : CMemoryReadFile(bytes, size, "segments_info.bin", false) {}
	const void* getAddress(int* = nullptr) const override { return nullptr; }
	bool isInMemory() const override { return false; }
};

Bytes cut(Bytes bytes, std::size_t n)
{
	bytes.resize(bytes.size() - n);
	return bytes;
}

TEST_F(SegmentUserData, ADamagedBlockLosesWhatItCannotHoldAndNothingIsReadPastIt)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	const std::vector<float> square = {-1, -1, 1, -1, 1, 1, -1, 1};
	struct Case
	{
		const char* what;
		Bytes block;
		bool record;    // a record is kept
		bool inStep;    // the next block can be read
		const char* log; // what the line says, beside the segment
	} cases[] = {
		{"a polygon of 5 corners", SBlock::collisionHead(2).polygon({-1, -1, 1, -1, 2, 0, 1, 1, -1, 1}).B, true, true,
		 "more than 4 corners"},
		{"a polygon of 2 corners", SBlock::collisionHead(2).polygon({-1, -1, 1, 1}).B, true, true, "fewer than 3 corners"},
		{"a negative corner count", SBlock::collisionHead(2).i32(-5).shapeTail().B, true, true, "fewer than 3 corners"},
		{"corners on a line", SBlock::collisionHead(2).polygon({0, 0, 1, 0, 2, 0}).B, true, true, "its collision skipped"},
		{"a density that is not a number", SBlock::collisionHead(2).polygon(square).B, true, true, "density"},
		{"a circle of radius 0", SBlock::collisionHead(1).f32(0).f32(0).f32(0).shapeTail().B, true, true, "radius"},
		{"an unknown shape kind", SBlock::collisionHead(3).f32(1).f32(0).f32(0).shapeTail().B, false, false, "unknown shape kind"},
		{"more entries than the data", SBlock().u8(1).u16(6).i32(0).u8(0).u8(1).u16(40).u16(0).u16(1).u16(2).u16(0xFFFF).u8(1).B,
		 false, false, "more entries"},
		{"a block cut inside its collision", cut(SBlock::collisionHead(2).B, 4), false, false, "ends inside"},
	};
	// The density case: the last polygon's density made not a number.
	{
		Bytes& b = cases[4].block;
		std::memcpy(&b[b.size() - 13], &nan, 4);
	}
	const Bytes next = {0xFF, 8, 0, 0, 0, 0, 0, 0, 0};
	for (const Case& c : cases)
		for (bool fromFile : {false, true})
	{
		SCOPED_TRACE(c.what);
		SCOPED_TRACE(fromFile ? "from a file read piece by piece" : "from memory");
		LogCapture log(lumora::ELL_WARNING);
		Bytes bytes = c.block;
		bytes.insert(bytes.end(), next.begin(), next.end());
		std::size_t at = 0;
		const std::size_t size = c.inStep ? bytes.size() : c.block.size(); // a damaged block is the last
		CStreamOnlyFile file(bytes.data(), int(size));
		const segment_user_data::SReadResult read =
			fromFile ? segment_user_data::read(&file, false, 77) : segment_user_data::read(bytes.data(), size, at, false, 77);
		if (fromFile)
			at = std::size_t(file.getPos());
		EXPECT_LE(at, size);
		EXPECT_EQ(read.InStep, c.inStep);
		EXPECT_EQ(read.Record != nullptr, c.record);
		if (read.Record != nullptr)
		{
			EXPECT_EQ(read.Record->collision, nullptr) << "the collision is dropped";
			EXPECT_EQ(at, c.block.size()) << "stepped over the whole block";
			const segment_user_data::SReadResult after =
				fromFile ? segment_user_data::read(&file, false, 78) : segment_user_data::read(bytes.data(), size, at, false, 78);
			ASSERT_NE(after.Record, nullptr) << "the next block reads";
			EXPECT_EQ(after.Record->type, 8);
		}
		EXPECT_TRUE(log.contains("segment 77")) << log.text();
		EXPECT_TRUE(log.contains(c.log)) << log.text();
	}
}

TEST_F(SegmentUserData, AContainerWhoseBlockRunsPastTheDataLeavesNoRecordBehind)
{
	SMemStats before{};
	MemGetStats(&before);
	{
		// The world mesh reports the block out of step: the container load refuses it.
		boost::intrusive_ptr<CWorldBatchMesh> world = new CWorldBatchMesh(48, 0, 4, 0, 2);
		const Bytes cut = {0xFF, 3, 0, 0, 0, 0, 0, 1, 0, 0};
		SSegmentSlot slot;
		lumora::io::CMemoryReadFile file(const_cast<std::uint8_t*>(cut.data()), int(cut.size()), "segments_info.bin", false);
		LogCapture log(lumora::ELL_WARNING);
		EXPECT_FALSE(world->loadSegmentExtension(slot.Extension, &file, false));
		EXPECT_EQ(SegmentGameDataTable::readHandle(slot.Extension), 0u);
		EXPECT_LE(file.getPos(), int(cut.size()));
	}
	GS3DStuff::ResetLevelArena();
	SMemStats after{};
	MemGetStats(&after);
	EXPECT_EQ(after.liveBlocks, before.liveBlocks);
}

// --- the arena -----------------------------------------------------------------------------------

TEST_F(SegmentUserData, ThePoolsHoldTheirCountOfRecordsAndTheNextComeFromTheHeap)
{
	// Every block a record with a collision with a body: the bodies spill first, then the
	// collisions, then the records.
	Bytes block;
	{
		BatchSegmentInfo* record = fullRecord();
		segment_user_data::write(record, block, false);
		LevelArena::releaseHeapRecord(record);
		GS3DStuff::ResetLevelArena(); // its body took a place in the pool
	}
	std::vector<BatchSegmentInfo*> read;
	read.reserve(13001);
	SMemStats before{};
	MemGetStats(&before);
	for (std::uint32_t k = 0; k < 13001; ++k)
	{
		std::size_t at = 0;
		read.push_back(segment_user_data::read(block.data(), block.size(), at, false, k).Record);
		ASSERT_NE(read.back(), nullptr);
	}
	struct Edge
	{
		const char* what;
		std::uint32_t last; // index of the last pooled one
		bool (*pooled)(const BatchSegmentInfo*);
	} edges[] = {
		{"body records", 9999, [](const BatchSegmentInfo* r) { return LevelArena::inBodyPool(r->collision->bodyData); }},
		{"collision records", 10999, [](const BatchSegmentInfo* r) { return LevelArena::inCollisionPool(r->collision); }},
		{"segment records", 12999, [](const BatchSegmentInfo* r) { return LevelArena::inSegmentPool(r); }},
	};
	// (No trace scopes here: their first use allocates for good, which the count below would see.)
	for (const Edge& e : edges)
	{
		EXPECT_TRUE(e.pooled(read[0])) << e.what;
		EXPECT_TRUE(e.pooled(read[e.last])) << e.what;
		EXPECT_FALSE(e.pooled(read[e.last + 1])) << e.what;
	}
	EXPECT_EQ(LevelArena::segmentsInPool(), 13000u);
	EXPECT_EQ(LevelArena::collisionsInPool(), 11000u);
	EXPECT_EQ(LevelArena::bodiesInPool(), 10000u);

	// A pooled body record is left to the arena; a heap one is freed.
	SMemStats mid{};
	MemGetStats(&mid);
	delete read[0]->collision->bodyData;
	read[0]->collision->bodyData = nullptr;
	SMemStats afterPooled{};
	MemGetStats(&afterPooled);
	EXPECT_EQ(afterPooled.liveBlocks, mid.liveBlocks);
	EXPECT_EQ(LevelArena::bodiesInPool(), 10000u);

	// The heap record goes with the mesh that lists it; the arena's teardown takes the rest.
	LevelArena::releaseHeapRecord(read[13000]);
	GS3DStuff::ResetLevelArena();
	EXPECT_EQ(LevelArena::segmentsInPool(), 0u);
	EXPECT_EQ(LevelArena::collisionsInPool(), 0u);
	EXPECT_EQ(LevelArena::bodiesInPool(), 0u);
	SMemStats after{};
	MemGetStats(&after);
	EXPECT_EQ(after.liveBlocks, before.liveBlocks) << "every spilled record freed";
	EXPECT_TRUE(LevelArena::inSegmentPool(LevelArena::newSegmentRecord(1))) << "the pool fills again from its start";
}

} // namespace segment_user_data_test

namespace segment_user_data_test
{
TEST_F(SegmentUserData, ReleasingACollisionLetsGoOfItsShapeAndItsBodiesUserDataOnce)
{
	PhysicAttributes::createWorld();
	physics::b2World* world = PhysicAttributes::world();
	ASSERT_NE(world, nullptr);
	SegmentCollisionInfo* info = LevelArena::newHeapCollisionRecord();
	info->bodyData = LevelArena::newBodyRecord(); // pooled: the arena keeps it
	auto* circle = new (info->shapeStorage) physics::b2CircleDef();
	info->shape = circle;
	physics::b2BodyDef definition;
	definition.userData = info->bodyData;
	physics::b2Body* stored = world->CreateBody(&definition);
	physics::b2Body* again = world->CreateBody(&definition); // the same user data twice
	definition.userData = new PhysicsBodyData(nullptr, 0, 100, 0, 0, 0, 5, 0, 0); // a face's, from the heap
	physics::b2Body* face = world->CreateBody(&definition);
	ASSERT_TRUE(stored != nullptr && again != nullptr && face != nullptr);
	info->bodies = {stored, again, face};

	SMemStats before{};
	MemGetStats(&before);
	const int spares = PhysicsBodyData::spareCount();
	GS3DStuff::ReleaseCollisionInfo(info);
	SMemStats after{};
	MemGetStats(&after);
	// While the world runs, a freed body record becomes one of its spares.
	EXPECT_EQ(before.liveBlocks - after.liveBlocks, 1u) << "the body list";
	EXPECT_EQ(PhysicsBodyData::spareCount(), spares + 1) << "the face's user data, once";
	EXPECT_EQ(info->bodyData, nullptr);
	EXPECT_EQ(info->shape, nullptr);
	EXPECT_TRUE(info->bodies.empty());
	for (physics::b2Body* body : {stored, again, face})
		EXPECT_EQ(body->GetUserData(), nullptr);
	LevelArena::freeCollision(info);
	PhysicAttributes::destroyWorld();
}
} // namespace segment_user_data_test

namespace segment_user_data_test
{
TEST_F(SegmentUserData, AStoredPolygonKeepsItsShapeExactlyWhenThePhysicsLayerWouldTakeIt)
{
	const float tiny = 0.001f;
	const std::vector<std::vector<float>> polygons = {
		{-1, -1, 1, -1, 1, 1, -1, 1},           // a square in ring order
		{-1, -1, 1, -1, -1, 1, 1, 1},           // the same corners crossed: the layer reorders them
		{1, 1, -1, 1, -1, -1, 1, -1},           // clockwise
		{0, 0, 1, 0, 0, 1},                     // a triangle
		{0, 0, 1, 0, 2, 0},                     // on a line
		{0, 0, 1, 0, 1, 1, 0, 0.5f},            // a trapezoid
		{0, 0, 2, 0, 1, 0.2f, 1, 2},            // one corner inside the others
		{0, 0, tiny, 0, 1, 1, 0, 1},            // two corners closer than the layer allows
		{0, 0, 1, 0, 2, 1e-7f},                 // thinner than the layer computes with
	};
	for (const std::vector<float>& xy : polygons)
	{
		std::vector<physics::b2Vec2> corners;
		for (std::size_t k = 0; k + 1 < xy.size(); k += 2)
			corners.push_back(physics::b2Vec2(xy[k], xy[k + 1]));
		physics::SPolygonGeometry geometry;
		const char* reason = nullptr;
		const bool layerTakesIt =
			physics::BuildPolygonGeometry(corners.data(), int(corners.size()), &geometry, &reason);

		SBlock block = SBlock::collisionHead(2);
		block.polygon(xy);
		std::size_t at = 0;
		const segment_user_data::SReadResult read = segment_user_data::read(block.B.data(), block.B.size(), at, false, 3);
		ASSERT_NE(read.Record, nullptr);
		EXPECT_EQ(read.Record->collision != nullptr, layerTakesIt)
			<< "corners " << ::testing::PrintToString(xy) << (reason != nullptr ? reason : "");
	}
}
} // namespace segment_user_data_test
