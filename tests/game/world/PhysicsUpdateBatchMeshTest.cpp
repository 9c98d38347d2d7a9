/*
 * Runs knock-off flights through PhysicsUpdate::syncBatchedBody against a streamed batch mesh and
 * checks the vertices, the segment's box and the slot. A test builds the mesh, hands it and the
 * segment table to GS3DStuff, fills slot 0 as a hit would, then makes one call per simulated
 * frame. The slot's countdown and the segment's residency decide whether a call writes.
 * positions() reads the result back from the same vertex buffer, so its segment must be resident.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>
#include <physics/Box2D.h>

#include "CollisionStreamingFixture.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsUpdate.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/IBuffer.h"

namespace
{
//! Knocked-loose props in the level's own streamed mesh: what the flight writes lands in the
//! segment's resident vertices and box, and nothing is written while it is not resident.
class PhysicsUpdateBatchMesh : public CollisionStreamingTest
{
protected:
	// GS3DStuff was given bare pointers to the fixture's mesh and table, so both are cleared
	// before the base TearDown runs.
	void TearDown() override
	{
		GS3DStuff::SetLevelBatchMesh(nullptr);
		GS3DStuff::SetSegmentGameData(nullptr);
		CollisionStreamingTest::TearDown();
	}
	//! The positions of a resident segment, read through its batch's buffer.
	std::vector<float> positions(std::uint32_t id)
	{
		void* key = reinterpret_cast<void*>(std::uintptr_t(id));
		// Indices count through the whole batch buffer, so a segment's first corner sits at start,
		// not at 0.
		const std::uint32_t start = Mesh->getVertexStart(key), end = Mesh->getVertexEnd(key);
		const lumora::video::SVertexStream* p = Mesh->getMeshBuffer(0)->getVertexStreams()->getStream(lumora::video::EVA_POSITION);
		const std::uint32_t stride = Mesh->getBatchStreams()[0].Stride;
		const auto* data = static_cast<const std::uint8_t*>(p->Buffer->map(lumora::video::EBRMA_CPU));
		std::vector<float> out((end - start) * 3);
		// The buffer may hold other data between positions, so each vertex is found by stride and
		// its position by offset; 12 bytes are the three floats.
		for (std::uint32_t v = start; v < end; ++v)
			std::memcpy(&out[(v - start) * 3], data + std::size_t(v) * stride + p->Offset, 12);
		p->Buffer->unmap();
		return out;
	}
	physics::b2Shape* propShape()
	{
		physics::b2BodyDef def;
		physics::b2PolygonDef box;
		box.SetAsBox(0.5f, 0.5f);
		return PhysicAttributes::world()->CreateBody(&def)->CreateShape(&box);
	}
	SKnockOffSlot& take(physics::b2Shape* prop, std::int32_t segment, std::int32_t timeLeft)
	{
		SKnockOffSlot& s = PhysicAttributes::knockOffSlots()[0];
		s.propShape = prop;
		s.hitterShape = prop; // its own body stands in for the hitter's
		s.hitterVelocity[0] = 3.0f;
		s.hitterVelocity[1] = 4.0f;
		s.launchVelocity[0] = 10.0f;
		s.launchVelocity[1] = -5.0f;
		s.launchVelocity[2] = 2.0f;
		s.segment = segment;
		s.timeLeft = timeLeft;
		return s;
	}
};
} // namespace

TEST_F(PhysicsUpdateBatchMesh, APropFliesInItsResidentVerticesAndStandsBackWithItsMarkCleared)
{
	buildMesh({{{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}},
		{{{200, 0, 0}, {300, 0, 0}, {300, 100, 50}, {200, 100, 50}}}});
	BatchSegmentInfo& bench = gameData(1, 3);
	GS3DStuff::SetLevelBatchMesh(Mesh.get());
	GS3DStuff::SetSegmentGameData(&Table);
	makeResident({1});
	const std::vector<float> before = positions(1);
	const lumora::core::aabbox3df box = *Mesh->getSegmentById(1)->Box;
	ASSERT_EQ(before.size(), 12u);

	// 66 ms at 33 ms a call leaves 33, then 0; the third call finds the time used up and puts the
	// prop back.
	take(propShape(), 1, 66);
	GS3DStuff::SetBatchSegmentBit(&bench);
	PhysicsUpdate::syncBatchedBody(0, 33);
	const std::vector<float> moved = positions(1);
	EXPECT_NE(moved, before);
	// The launch velocity is added whole on each call, not scaled by the 33 ms, and the box is
	// shifted without being turned.
	EXPECT_FLOAT_EQ(Mesh->getSegmentById(1)->Box->MinEdge.X, box.MinEdge.X + 10.0f);
	EXPECT_FLOAT_EQ(Mesh->getSegmentById(1)->Box->MinEdge.Y, box.MinEdge.Y - 5.0f);
	// Rigid: the first two corners keep their distance.
	const float d0 = (before[3] - before[0]) * (before[3] - before[0]);
	// At rest the two corners differ only in x, so d0 is 100 squared; once turned they can differ
	// on every axis.
	const float d1 = (moved[3] - moved[0]) * (moved[3] - moved[0]) + (moved[4] - moved[1]) * (moved[4] - moved[1]) +
		(moved[5] - moved[2]) * (moved[5] - moved[2]);
	EXPECT_NEAR(d1, d0, 1.0f);
	EXPECT_NE(bench.flags & 0x10, 0);

	PhysicsUpdate::syncBatchedBody(0, 33);
	PhysicsUpdate::syncBatchedBody(0, 33);
	EXPECT_EQ(PhysicsUpdate::knockOffSlotsInUse(), 0);
	EXPECT_EQ(positions(1), before);
	EXPECT_EQ(Mesh->getSegmentById(1)->Box->MinEdge, box.MinEdge);
	EXPECT_EQ(Mesh->getSegmentById(1)->Box->MaxEdge, box.MaxEdge);
	EXPECT_EQ(bench.flags & 0x10, 0);
	// The other segment's data was never touched.
	makeResident({0});
	EXPECT_EQ(positions(0), (std::vector<float>{0, 0, 0, 100, 0, 0, 100, 100, 0, 0, 100, 0}));
}

TEST_F(PhysicsUpdateBatchMesh, ASegmentThatIsNotResidentWaitsAndASegmentOfNoLevelIsLeftAlone)
{
	buildMesh({{{{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}}}});
	gameData(0, 3);
	GS3DStuff::SetLevelBatchMesh(Mesh.get());
	GS3DStuff::SetSegmentGameData(&Table);
	physics::b2Shape* prop = propShape();
	take(prop, 0, 500);
	// Without residency the call must leave both the countdown and the start of the flight for
	// later, so a prop loses no flight time while streamed out.
	PhysicsUpdate::syncBatchedBody(0, 33);
	EXPECT_EQ(PhysicAttributes::knockOffSlots()[0].timeLeft, 500);
	EXPECT_EQ(PhysicAttributes::knockOffSlots()[0].hitterShape, prop);

	makeResident({0});
	PhysicsUpdate::syncBatchedBody(0, 33);
	EXPECT_EQ(PhysicAttributes::knockOffSlots()[0].timeLeft, 500 - 33);

	// A segment id past the mesh: never resident, so nothing is written or read.
	take(prop, 7, 500);
	PhysicsUpdate::syncBatchedBody(0, 33);
	EXPECT_EQ(PhysicAttributes::knockOffSlots()[0].timeLeft, 500);
	GS3DStuff::SetLevelBatchMesh(nullptr);
	PhysicsUpdate::syncBatchedBody(0, 33);
	EXPECT_EQ(PhysicAttributes::knockOffSlots()[0].timeLeft, 500);
}
