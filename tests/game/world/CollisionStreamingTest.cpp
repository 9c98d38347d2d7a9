/*
 * Checks how queued segments gain and lose their physics bodies as the view moves. Each test
 * builds a row of quads, attaches records of chosen kinds, fills the queues directly or by loading
 * segments, runs frames and then inspects the bodies, the queues and the record flags. Loading a
 * segment queues its creation by itself, so tests that also queue by hand submit the same id
 * twice. Body counts are taken relative to a starting value.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <physics/Box2D.h>

#include "CollisionStreamingFixture.h"
#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "fixtures/LogCapture.h"

namespace
{
using Node = CCustomBatchGridSceneNode;

//! A quad of 200 x 300 with its corner at (x, y), heights rising from h by 10 a corner.
std::array<std::array<float, 3>, 4> collisionQuad(float x, float y, float h)
{
	// With h = 50 the corners lie at heights 50, 60, 70 and 80, all different, so a mixed-up
	// corner shows in the height checks.
	return {{{x, y, h}, {x + 200, y, h + 10}, {x + 200, y + 300, h + 20}, {x, y + 300, h + 30}}};
}

std::vector<std::array<std::array<float, 3>, 4>> collisionRow(int count)
{
	std::vector<std::array<std::array<float, 3>, 4>> out;
	// Quads are 1000 apart and 200 wide, which leaves room for a box to hold one and miss the
	// next: segment 1 spans x 1000 to 1200.
	for (int i = 0; i < count; ++i)
		out.push_back(collisionQuad(float(i) * 1000.0f, 0.0f, 50.0f));
	return out;
}

std::vector<std::pair<float, float>> cornersOf(physics::b2Body* body)
{
	std::vector<std::pair<float, float>> out;
	// The cast holds only for a body whose first shape is a polygon; a stored circle must not be
	// passed here. The corners are relative to the body's position.
	const auto* polygon = static_cast<const physics::b2PolygonShape*>(body->GetShapeList());
	for (int i = 0; i < polygon->GetVertexCount(); ++i)
		out.emplace_back(polygon->GetVertices()[i].x, polygon->GetVertices()[i].y);
	return out;
}
} // namespace

TEST_F(CollisionStreamingTest, StoredKindsGetTheirBodyAndPropsWaitUntilResident)
{
	buildMesh(collisionRow(5));
	const int before = worldBodies();
	// Segment k holds kind kinds[k]; every one lies inside the near box of a frame at its row.
	const std::uint16_t kinds[5] = {1, 2, 3, 4, 5};
	for (std::uint32_t s = 0; s < 5; ++s)
	{
		BatchSegmentInfo& data = gameData(s, kinds[s]);
		data.flags = 0x11;
		storeCircle(data, float(s), 2.0f);
		// Disabled at the start, so that an activated segment can be told from one left alone.
		Mesh->getSegmentById(s)->Enabled = 0;
		Node::queueCollisionCreate(std::int32_t(s));
	}
	frame(2000, 150, 20000, 20000);
	// Kind 1 needs no vertex data.
	ASSERT_NE(firstBody(0), nullptr);
	EXPECT_FLOAT_EQ(firstBody(0)->GetPosition().x, 0.0f);
	EXPECT_FLOAT_EQ(firstBody(0)->GetPosition().y, 2.0f);
	EXPECT_EQ(firstBody(0)->GetShapeList()->GetType(), physics::e_circleShape);
	EXPECT_EQ(worldBodies(), before + 1);
	for (std::uint32_t s = 1; s < 5; ++s)
		EXPECT_EQ(firstBody(s), nullptr) << "kind " << kinds[s];
	// The four that lack vertex data stay queued instead of being dropped, and are served once
	// they are resident.
	EXPECT_EQ(Node::createQueueSize(), 4u);

	makeResident({1, 2, 3, 4});
	frame(2000, 150, 20000, 20000);
	EXPECT_EQ(worldBodies(), before + 5);
	for (std::uint32_t s = 1; s < 5; ++s)
	{
		ASSERT_NE(firstBody(s), nullptr) << "kind " << kinds[s];
		// Activation clears bit 0x10, turning 0x11 into 0x01, and enables the segment. Kind 4 gets
		// its body without being activated, and so does kind 1 on segment 0, checked below.
		const bool activated = kinds[s] != 4;
		EXPECT_EQ(Records[s]->flags, activated ? 0x01 : 0x11) << "kind " << kinds[s];
		EXPECT_EQ(Mesh->getSegmentById(s)->Enabled, activated ? 1 : 0) << "kind " << kinds[s];
	}
	EXPECT_EQ(Records[0]->flags, 0x11);
	EXPECT_EQ(Mesh->getSegmentById(0)->Enabled, 0);
	// Every queued entry was served or dropped; a second frame makes nothing twice.
	frame(2000, 150, 20000, 20000);
	EXPECT_EQ(worldBodies(), before + 5);
}

TEST_F(CollisionStreamingTest, ActivationReachesTheLinkedSegment)
{
	buildMesh(collisionRow(2));
	BatchSegmentInfo& lamp = gameData(0, 3);
	BatchSegmentInfo& light = gameData(1, 8);
	light.flags = 0x10;
	lamp.flags = 0x10;
	lamp.linkedSegment = &light;
	storeCircle(lamp, 0, 0);
	// Only the lamp is loaded, and its loaded callback is what queues it. The light is neither
	// loaded nor queued, so its flag can change only through the link.
	makeResident({0});
	frame(0, 0, 20000, 20000);
	EXPECT_EQ(lamp.flags, 0);
	EXPECT_EQ(light.flags, 0);
}

TEST_F(CollisionStreamingTest, FacesBecomeCentredPolygonsWithTheirHeights)
{
	struct SFaceCase
	{
		std::uint16_t kind;
		std::uint8_t up;
		bool quad;
	};
	// Kind 6 gives a solid shape, 9 and 10 give sensors. The cases cross both facings with
	// triangles and quads.
	const SFaceCase cases[] = {{6, 1, false}, {6, 0, false}, {9, 1, true}, {10, 0, true}};
	std::vector<std::array<std::array<float, 3>, 4>> quads;
	for (int i = 0; i < 4; ++i)
		quads.push_back(collisionQuad(1000.0f + float(i) * 1000.0f, 2000.0f, 50.0f));
	buildMesh(quads);
	for (std::uint32_t s = 0; s < 4; ++s)
	{
		BatchSegmentInfo& data = gameData(s, cases[s].kind);
		SCollisionFace face;
		// 0xFFFF in D marks a triangle; any other value is the index of a fourth corner.
		face.A = 0, face.B = 1, face.C = 2, face.D = cases[s].quad ? 3 : 0xFFFF, face.Up = cases[s].up;
		data.entries.push_back(face);
	}
	makeResident({0, 1, 2, 3});
	frame(2500, 2150, 20000, 20000);
	for (std::uint32_t s = 0; s < 4; ++s)
	{
		SCOPED_TRACE(testing::Message() << "kind " << cases[s].kind << " up " << int(cases[s].up) << " quad " << cases[s].quad);
		physics::b2Body* body = firstBody(s);
		ASSERT_NE(body, nullptr);
		const auto& q = quads[s];
		const int n = cases[s].quad ? 4 : 3;
		float cx = 0, cy = 0;
		for (int k = 0; k < n; ++k)
			cx += q[k][0] / float(n), cy += q[k][1] / float(n);
		EXPECT_NEAR(body->GetPosition().x, cx / 100.0f, 1e-4);
		EXPECT_NEAR(body->GetPosition().y, cy / 100.0f, 1e-4);
		// A face that is not up has its first and third corners swapped, which reverses the
		// winding: 0, 1, 2, 3 becomes 2, 1, 0, 3.
		const int order[4] = {cases[s].up ? 0 : 2, 1, cases[s].up ? 2 : 0, 3};
		const auto corners = cornersOf(body);
		ASSERT_EQ(int(corners.size()), n);
		for (int k = 0; k < n; ++k)
		{
			EXPECT_NEAR(corners[k].first, (q[order[k]][0] - cx) / 100.0f, 1e-4) << k;
			EXPECT_NEAR(corners[k].second, (q[order[k]][1] - cy) / 100.0f, 1e-4) << k;
		}
		const auto* heights = static_cast<const PhysicsBodyData*>(body->GetUserData());
		ASSERT_NE(heights, nullptr);
		EXPECT_EQ(heights->owner, nullptr);
		EXPECT_EQ(heights->flag, 0);
		EXPECT_EQ(heights->segment, std::int32_t(s));
		// An up face is open below and a down face open above, so 999999 stands in for the missing
		// limit.
		EXPECT_FLOAT_EQ(heights->bottom, cases[s].up ? -999999.0f : 50.0f);
		// For the up quad the top is 70 although its fourth corner lies at 80: D does not take
		// part in this limit.
		EXPECT_FLOAT_EQ(heights->top, cases[s].up ? 70.0f : 999999.0f);
		// The heights keep the face's A, B, C, D order even when the winding is reversed, so
		// height0 belongs to A in both facings.
		EXPECT_FLOAT_EQ(heights->height0, 50.0f);
		EXPECT_FLOAT_EQ(heights->height1, 60.0f);
		EXPECT_FLOAT_EQ(heights->height2, 70.0f);
		EXPECT_FLOAT_EQ(heights->height3, cases[s].quad ? 80.0f : 0.0f);
		const physics::b2Shape* shape = body->GetShapeList();
		EXPECT_FLOAT_EQ(shape->GetFriction(), 0.2f);
		EXPECT_FLOAT_EQ(shape->GetDensity(), 1.0f);
		EXPECT_FLOAT_EQ(shape->GetRestitution(), 0.0f);
		EXPECT_EQ(shape->GetFilterData().categoryBits, 1);
		EXPECT_EQ(shape->GetFilterData().maskBits, 0xFFFF);
		EXPECT_EQ(shape->GetFilterData().groupIndex, 999);
		EXPECT_EQ(shape->IsSensor(), cases[s].kind != 6);
	}
}

TEST_F(CollisionStreamingTest, AQuadWithItsFourthCornerAtTheOriginStaysAQuad)
{
	// Corners (0,0,0), (100,0,5), (100,100,5), (0,100,5): the face starts at corner 1, so its
	// fourth position is the origin.
	buildMesh({{{{0, 0, 0}, {100, 0, 5}, {100, 100, 5}, {0, 100, 5}}}});
	BatchSegmentInfo& data = gameData(0, 6);
	SCollisionFace face;
	// D = 0 is a valid vertex index here. The number of corners has to follow from D not being
	// 0xFFFF, because a zero position and a zero height3 look just like a triangle's empty fourth
	// slot.
	face.A = 1, face.B = 2, face.C = 3, face.D = 0;
	data.entries.push_back(face);
	makeResident({0});
	frame(50, 50, 20000, 20000);
	physics::b2Body* body = firstBody(0);
	ASSERT_NE(body, nullptr);
	EXPECT_EQ(cornersOf(body).size(), 4u);
	EXPECT_NEAR(body->GetPosition().x, 0.5f, 1e-5);
	EXPECT_NEAR(body->GetPosition().y, 0.5f, 1e-5);
	EXPECT_FLOAT_EQ(static_cast<const PhysicsBodyData*>(body->GetUserData())->height3, 0.0f);
}

TEST_F(CollisionStreamingTest, KindsWithoutCollisionAreDropped)
{
	buildMesh(collisionRow(4));
	const int before = worldBodies();
	const std::uint16_t kinds[4] = {0, 7, 8, 11};
	for (std::uint32_t s = 0; s < 4; ++s)
	{
		// Each record has a usable shape and is loaded below, so nothing but the kind can be the
		// reason for dropping it.
		storeCircle(gameData(s, kinds[s]), 0, 0);
		Node::queueCollisionCreate(std::int32_t(s));
	}
	makeResident({0, 1, 2, 3});
	frame(1500, 150, 20000, 20000);
	EXPECT_EQ(worldBodies(), before);
	EXPECT_EQ(Node::createQueueSize(), 0u);
	EXPECT_EQ(Node::readyQueueSize(), 0u);
}

TEST_F(CollisionStreamingTest, NearEntriesAreAllServedFarOnesFifteenAFrame)
{
	buildMesh(collisionRow(20));
	for (std::uint32_t s = 0; s < 20; ++s)
	{
		storeCircle(gameData(s, 1), float(s), 0);
		Node::queueCollisionCreate(std::int32_t(s));
	}
	const int before = worldBodies();
	// The near box (half-size 100) holds none of them; the collision box all.
	frame(-5000, 150, 200, 100000);
	EXPECT_EQ(worldBodies(), before + 15);
	frame(-5000, 150, 200, 100000);
	EXPECT_EQ(worldBodies(), before + 20);

	// Releases far from all of them: fifteen a frame too.
	for (std::uint32_t s = 0; s < 20; ++s)
		Node::queueCollisionRelease(std::int32_t(s));
	// The collision box is far from the row, so all twenty qualify for release, and 20 - 15 leaves
	// 5 bodies.
	frame(1000000, 0, 200, 100);
	EXPECT_EQ(worldBodies(), before + 5);
	frame(1000000, 0, 200, 100);
	ASSERT_EQ(worldBodies(), before);
	// The same twenty inside the near box: one frame.
	CCustomBatchGridSceneNode::clearCollisionQueues();
	for (std::uint32_t s = 0; s < 20; ++s)
		Node::queueCollisionCreate(std::int32_t(s));
	// A radius of 100000 makes the near box reach x -40000 to 60000. The row ends at 19200, so the
	// limit does not apply to any of them.
	frame(10000, 150, 100000, 100000);
	EXPECT_EQ(worldBodies(), before + 20);
}

TEST_F(CollisionStreamingTest, ReleaseOutsideTheBoxDestroysInsideKeeps)
{
	buildMesh(collisionRow(2));
	for (std::uint32_t s = 0; s < 2; ++s)
	{
		SCollisionFace face;
		face.D = 3, face.A = 0, face.B = 1, face.C = 2;
		gameData(s, 6).entries.push_back(face);
	}
	const int before = worldBodies();
	makeResident({0, 1});
	frame(500, 150, 20000, 20000);
	ASSERT_EQ(worldBodies(), before + 2);
	physics::b2Body* kept = firstBody(0);
	// Segment 0 at x 0..200 stays inside a box around (0, 0) of half-size 500; segment 1 at
	// x 1000..1200 is outside it.
	Node::queueCollisionRelease(0);
	Node::queueCollisionRelease(1);
	// Whether a body goes is decided when the request is served, by the box of that frame. A
	// request for a segment still inside is discarded rather than kept for later, hence the empty
	// queue below.
	frame(0, 0, 10, 500);
	EXPECT_EQ(worldBodies(), before + 1);
	EXPECT_EQ(firstBody(0), kept);
	EXPECT_EQ(firstBody(1), nullptr);
	EXPECT_EQ(Node::releaseQueueSize(), 0u);
	// Released bodies can come back.
	Node::queueCollisionCreate(1);
	frame(500, 150, 20000, 20000);
	EXPECT_NE(firstBody(1), nullptr);
}

TEST_F(CollisionStreamingTest, ReleaseKeepsTheStoredBodyDataForTheNextBody)
{
	buildMesh(collisionRow(1));
	BatchSegmentInfo& data = gameData(0, 1);
	// The record keeps this data across bodies and TearDown frees it. A body made from the record
	// carries the same pointer, not a copy.
	data.collision->bodyData = new PhysicsBodyData(nullptr, -1.0f, 7.0f, 0, 0, 3, 0, 0, 0);
	storeCircle(data, 0, 0);
	Node::queueCollisionCreate(0);
	frame(0, 0, 20000, 20000);
	ASSERT_NE(firstBody(0), nullptr);
	EXPECT_EQ(firstBody(0)->GetUserData(), data.collision->bodyData);
	Node::queueCollisionRelease(0);
	// Releasing must detach the stored data before the body is destroyed; otherwise the next body
	// would carry a freed pointer. Reading top back as 7 below checks this.
	frame(100000, 0, 10, 10);
	ASSERT_EQ(firstBody(0), nullptr);
	Node::queueCollisionCreate(0);
	frame(0, 0, 20000, 20000);
	ASSERT_NE(firstBody(0), nullptr);
	const auto* kept = static_cast<const PhysicsBodyData*>(firstBody(0)->GetUserData());
	ASSERT_EQ(kept, data.collision->bodyData);
	EXPECT_FLOAT_EQ(kept->top, 7.0f);
}

TEST_F(CollisionStreamingTest, CollisionsOffQueueNoCreationButStillRelease)
{
	buildMesh(collisionRow(2));
	storeCircle(gameData(0, 1), 0, 0);
	storeCircle(gameData(1, 3), 0, 0);
	Node::queueCollisionCreate(0);
	frame(0, 0, 20000, 20000);
	ASSERT_NE(firstBody(0), nullptr);
	// Switched off only after segment 0 has its body, so the same frame can show that releases
	// still work.
	gCreateCollisions = false;
	Node::queueCollisionCreate(1);
	// Both routes into the create queue are tried, the direct call above and the loaded callback
	// here, and neither may add an entry.
	makeResident({1});
	EXPECT_EQ(Node::createQueueSize(), 0u);
	Node::queueCollisionRelease(0);
	frame(100000, 0, 10, 10);
	EXPECT_EQ(firstBody(0), nullptr);
	EXPECT_EQ(firstBody(1), nullptr);
}

TEST_F(CollisionStreamingTest, TheThrottleSleepsEveryThirdLoadedSegment)
{
	buildMesh(collisionRow(12));
	// The sleep count is a running total, so only the difference is checked.
	const std::uint32_t before = Node::throttleSleeps();
	makeResident({0, 1, 2, 3, 4});
	EXPECT_EQ(Node::throttleSleeps(), before); // throttle off
	// These segments have no game data, yet they are queued: the table is consulted only when an
	// entry is served.
	EXPECT_EQ(Node::createQueueSize(), 5u);
	Node::streamYield = 1;
	makeResident({5, 6, 7, 8, 9, 10, 11});
	// Five calls were counted with the throttle off; the sixth resets, then the ninth and twelfth.
	EXPECT_EQ(Node::throttleSleeps() - before, 3u);
	EXPECT_EQ(Node::createQueueSize(), 12u);
}

TEST_F(CollisionStreamingTest, BadFacesAndRecordsAreSkippedWithALogLine)
{
	const float nan = std::numeric_limits<float>::quiet_NaN();
	std::vector<std::array<std::array<float, 3>, 4>> quads = collisionRow(4);
	// Only the height of corner 1 is spoiled; its x and y stay finite, so the check has to cover
	// all three coordinates.
	quads[2][1][2] = nan;
	buildMesh(quads);
	const int before = worldBodies();
	// Segment 0: a face past its four vertices beside a good one; 1: a degenerate face (three
	// corners on a line) and one naming the same corner twice; 2: a corner of no finite height;
	// 3: a prop without a stored shape.
	SCollisionFace outside, good, line, twice, any;
	// Segment vertices are numbered 0 to 3, so 4 is the first index out of range. Read unchecked,
	// it would land on the next segment's vertices.
	outside.A = 0, outside.B = 1, outside.C = 4;
	good.A = 0, good.B = 1, good.C = 2;
	gameData(0, 6).entries = {outside, good};
	line.A = 0, line.B = 1, line.C = 1, line.D = 0xFFFF;
	twice.A = 0, twice.B = 0, twice.C = 2;
	gameData(1, 9).entries = {line, twice};
	any.A = 0, any.B = 1, any.C = 2;
	gameData(2, 10).entries = {any};
	// Without storeCircle the record's shape stays null, which is the case the last log check
	// looks for.
	gameData(3, 3);
	// Set up before loading and the frame, so that warnings from either are caught.
	LogCapture log(lumora::ELL_WARNING);
	makeResident({0, 1, 2, 3});
	frame(1500, 150, 20000, 20000);
	EXPECT_EQ(worldBodies(), before + 1);
	ASSERT_NE(firstBody(0), nullptr);
	// Faces are rejected one by one: the bad face in segment 0 does not cost the good one beside
	// it its body.
	EXPECT_EQ(Records[0]->collision->bodies.size(), 1u);
	EXPECT_TRUE(log.contains("names vertex 4 of its 4")) << log.text();
	EXPECT_TRUE(log.contains("segment 1 is degenerate")) << log.text();
	EXPECT_TRUE(log.contains("segment 2 has a position that is not finite")) << log.text();
	EXPECT_TRUE(log.contains("segment 3 has a physics record without a shape")) << log.text();
}
