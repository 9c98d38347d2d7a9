/*
 * Sends straight lines through three kinds of geometry, the triangles of a loaded nav mesh, a
 * collision mesh of plain triangles and physics shapes with sloping tops, and compares the
 * fraction, point and normal reported with values worked out by hand. The nav mesh tests load a
 * level first and then put an object on a triangle, because the ray is followed from that object's
 * triangle. The counters lastCrossings and lastTestedTriangles show how much work a query did as
 * well as what it answered. The nav mesh and the physics world are reached through static calls,
 * while each collision mesh is local to its test.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <physics/Box2D.h>

#include "Game/World/CollisionMesh.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicsBodyData.h"
#include "NavMeshFixtures.h"
#include "PhysicsWorldFixture.h"
#include "fixtures/StubDevice.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/scene/IMesh.h"
#include "lumora/video/EVertexAttribute.h"

namespace
{
using namespace nav_fixtures;
using lumora::core::vector3d;

class GroundRay : public PhysicsWorldTest
{
};

// A fraction of 1.0 means the whole segment is free. The second case falls from z 10 to z -10 over
// 1000 units in x, so it meets z = 0 halfway, at 0.5 and x = 600.
TEST_F(GroundRay, RaysTable)
{
	struct SCase
	{
		const char* name;
		float s[3];
		float e[3];
		float fraction;
		float normalZ; // checked on a hit
	};
	const SCase cases[] = {
		{"level, past the end", {100, 100, 10}, {5000, 100, 10}, 1.0f, 0},
		{"down into the ground", {100, 100, 10}, {1100, 100, -10}, 0.5f, 1.0f},
		{"equal ends in x and y, above the ground", {100, 100, 10}, {100, 100, 5}, 1.0f, 0},
		// Straight down through the ground: a hit, where a plane-only test would see none.
		{"equal ends in x and y, through the ground", {300, 100, 500}, {300, 100, -1}, 500.0f / 501.0f, 1.0f},
		{"up, away from the ground", {100, 100, 10}, {1100, 100, 30}, 1.0f, 0},
	};
	loadLevel(corridor(false));
	PhysicAttributes& o = object();
	const float start[3] = {100, 100, 0};
	o.setNavTriangle(kWalkway, 0, start);
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Set anew for each case, so a point or normal left by the case before cannot satisfy the
		// checks.
		float hit[3] = {0, 0, 0}, normal[3] = {0, 0, 0};
		const float f = PhysicAttributes::intersectLineWithNavMesh(o, c.s, c.e, hit, normal);
		EXPECT_NEAR(c.fraction, f, 1e-5);
		if (c.fraction < 1.0f)
		{
			// Of the two cases that hit, the vertical one keeps its own x of 300 and the slanted
			// one lands at 100 + 0.5 * 1000 = 600.
			EXPECT_NEAR(c.s[0] == c.e[0] ? c.s[0] : 600.0f, hit[0], 1e-2);
			EXPECT_NEAR(0.0f, hit[2], 1e-3);
			EXPECT_FLOAT_EQ(c.normalZ, normal[2]);
		}
	}
	// No triangle: 1.0 at once.
	PhysicAttributes& lost = object();
	float hit[3], normal[3];
	EXPECT_EQ(1.0f, PhysicAttributes::intersectLineWithNavMesh(lost, cases[1].s, cases[1].e, hit, normal));
	// No hit point asked: 1.0 even on a hit.
	EXPECT_EQ(1.0f, PhysicAttributes::intersectLineWithNavMesh(o, cases[1].s, cases[1].e, nullptr, normal));
}

// The strip is 2000 quads of 40 units, 80000 in all. A walk that called itself once per triangle
// would grow the stack with the length of the ray, so the test makes the ray long enough for that
// to matter.
TEST_F(GroundRay, ALongRayWalksManyTrianglesWithoutRecursion)
{
	NavMeshWriter w;
	setTownKinds(w);
	for (int i = 0; i < 2000; ++i)
	{
		const std::int32_t a[3] = {40 * i, 0, 0}, b[3] = {40 * i + 40, 0, 0}, c[3] = {40 * i + 40, 400, 0},
						   d[3] = {40 * i, 400, 0};
		w.addQuad(kWalkway, a, b, c, d);
	}
	loadLevel(w);
	PhysicAttributes& o = object();
	const float start[3] = {10, 300, 0};
	o.setNavTriangle(kWalkway, 3, start);
	// Height goes from 100 to -100, so the ground is met at 0.5, where x is (10 + 79990) / 2 =
	// 40000. That is about 1000 quads from the start.
	const float s[3] = {10, 300, 100}, e[3] = {79990, 310, -100};
	float hit[3], normal[3];
	EXPECT_NEAR(0.5f, PhysicAttributes::intersectLineWithNavMesh(o, s, e, hit, normal), 1e-3);
	// Near y = 300 the ray crosses each quad's diagonal as well as the edge to the next quad, so
	// about two crossings per quad are expected and 1000 is a loose lower bound.
	EXPECT_GT(PhysicAttributes::navMesh().lastCrossings(), 1000);
}

TEST(CollisionMeshQueries, SegmentsTable)
{
	CollisionMesh mesh;
	// Two squares facing x, at x 10 and x 20, in one append each.
	const float near[12] = {10, -1, -1, 10, 1, -1, 10, 1, 1, 10, -1, 1};
	const float far[12] = {20, -1, -1, 20, 1, -1, 20, 1, 1, 20, -1, 1};
	const std::uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
	// The far square goes in first, so a query that kept the first triangle hit instead of the
	// nearest would report 20 / 30 and fail the first case.
	mesh.append(far, 4, quad, 6);
	mesh.append(near, 4, quad, 6);
	EXPECT_EQ(4u, mesh.triangleCount());
	struct SCase
	{
		const char* name;
		vector3d<float> s, e;
		bool hit;
		float fraction;
		// Triangles looked at by the query: all four once the segment meets the mesh's bounds,
		// none when the bounds already rule it out.
		std::uint32_t tested;
	};
	const SCase cases[] = {
		{"both hit, nearer kept", {0, 0, 0}, {30, 0.5f, 0}, true, 10.0f / 30.0f, 4},
		{"hit only from behind", {30, 0, 0}, {0, 0.5f, 0}, true, 10.0f / 30.0f, 4},
		{"starts on a face", {10, 0.5f, 0}, {15, 0.5f, 0}, false, 1.0f, 4},
		{"ends on a face", {5, 0.5f, 0}, {10, 0.5f, 0}, false, 1.0f, 4},
		{"box missed", {0, 5, 0}, {30, 5, 0}, false, 1.0f, 0},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The -1 start value proves that a miss writes the fraction too, as 1.0. Touching a face
		// with just the start or the end of the segment counts as a miss.
		float f = -1.0f;
		vector3d<float> p;
		EXPECT_EQ(c.hit, mesh.intersectSegment(c.s, c.e, f, p));
		EXPECT_NEAR(c.fraction, f, 1e-6);
		EXPECT_EQ(c.tested, mesh.lastTestedTriangles());
	}
	// Moved by a matrix: the bounds follow.
	lumora::core::CMatrix4<float> m;
	m.makeIdentity();
	// Element 12 is the x translation, so the squares at x 10 and 20 move to 110 and 120.
	m[12] = 100.0f;
	mesh.transform(m);
	EXPECT_FLOAT_EQ(110.0f, mesh.getBoundingBox().MinEdge.X);
	EXPECT_FLOAT_EQ(120.0f, mesh.getBoundingBox().MaxEdge.X);
	mesh.free();
	EXPECT_EQ(0u, mesh.triangleCount());
	// After free the box is inside out, with the largest float as minimum and its negative as
	// maximum, so that the first point added later would set both edges.
	EXPECT_EQ(3.4028235e38f, mesh.getBoundingBox().MinEdge.X);
	EXPECT_EQ(-3.4028235e38f, mesh.getBoundingBox().MaxEdge.Z);
}

TEST(CollisionMeshQueries, BuildKeepsEveryBuffer)
{
	// The arrow's shaft and head are two buffers; a segment through each must hit.
	StubDevice* device = new StubDevice;
	lumora::video::CNullDriver* driver = new lumora::video::CNullDriver(device);
	const boost::intrusive_ptr<lumora::scene::IMesh> arrow = lumora::scene::createArrowMesh(
		1u << lumora::video::EVA_POSITION, driver, 8, 8, 10.0f, 6.0f, 1.0f, 2.0f, lumora::video::SColor(0xFFFFFFFF),
		lumora::video::SColor(0xFFFFFFFF));
	ASSERT_TRUE(arrow);
	ASSERT_EQ(2u, arrow->getMeshBufferCount());
	CollisionMesh mesh;
	EXPECT_TRUE(mesh.build(*arrow));
	float f = 0.0f;
	vector3d<float> p;
	// The arrow is 10 high and its shaft ends at 6, so y = 3 can meet just the shaft and y = 7
	// just the head. If build kept a single buffer, one of the two would miss.
	EXPECT_TRUE(mesh.intersectSegment(vector3d<float>(-5, 3, 0), vector3d<float>(5, 3, 0), f, p)); // shaft
	EXPECT_TRUE(mesh.intersectSegment(vector3d<float>(-5, 7, 0), vector3d<float>(5, 7, 0), f, p)); // head
	// The driver was constructed on the device, so it is released first.
	driver->drop();
	device->drop();
}

class SlopedShapes : public PhysicsWorldTest
{
};

// Box2D works here in units of 100 game units: a body at (1, 1) with corners from 0 to 2 covers
// 100 to 300 in x and y.
TEST_F(SlopedShapes, ShapesTable)
{
	PhysicAttributes::createWorld();
	physics::b2BodyDef def;
	def.position.Set(1.0f, 1.0f);
	physics::b2Body* body = PhysicAttributes::world()->CreateBody(&def);
	// A quad over (100, 100)-(300, 300) whose corners rise to the north-east.
	physics::b2PolygonDef quad;
	quad.vertexCount = 4;
	quad.vertices[0].Set(0, 0);
	quad.vertices[1].Set(2, 0);
	quad.vertices[2].Set(2, 2);
	quad.vertices[3].Set(0, 2);
	physics::b2Shape* quadShape = body->CreateShape(&quad);
	// The copy keeps the corners but counts just the first three, which leaves the half where y <
	// x. The point (150, 250) lies in the other half and must miss.
	physics::b2PolygonDef tri = quad;
	tri.vertexCount = 3;
	physics::b2Body* other = PhysicAttributes::world()->CreateBody(&def);
	physics::b2Shape* triShape = other->CreateShape(&tri);
	ASSERT_NE(nullptr, quadShape);
	ASSERT_NE(nullptr, triShape);
	const PhysicsBodyData slope(nullptr, 0, 200, 0, 100, 0, -1, 200, 100);
	// Differs from slope in the top value alone. With 999999 there the slope is still hit, but the
	// normal comes back reversed.
	const PhysicsBodyData open(nullptr, 0, 999999.0f, 0, 100, 0, -1, 200, 100);
	struct SCase
	{
		const char* name;
		physics::b2Shape* shape;
		const PhysicsBodyData* data;
		float x, y;
		bool hit;
	};
	const SCase cases[] = {
		{"first half", quadShape, &slope, 250, 150, true},
		{"second half", quadShape, &slope, 150, 250, true},
		{"triangle misses there", triShape, &slope, 150, 250, false},
		{"top without limit", quadShape, &open, 150, 250, true},
		{"outside", quadShape, &slope, 400, 150, false},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// The second array is a direction with its length, not an end point: the ray starts at z
		// 1000 and t = 1 is z -1000.
		const float s[3] = {c.x, c.y, 1000}, d[3] = {0, 0, -2000};
		float t = 0, point[3], normal[3];
		ASSERT_EQ(c.hit, PhysicAttributes::intersectLineWithShape(s, d, c.shape, *c.data, t, point, normal));
		if (!c.hit)
			continue;
		// The plane z = x - 100 + ... through the corners: c0 (100,100,0), c1 (300,100,100), c2 (300,300,200),
		// c3 (100,300,100).
		vector3d<float> c0(100, 100, 0), c1(300, 100, 100), c2(300, 300, 200), c3(100, 300, 100);
		// The quad is split along c0-c2 and the half under the ray gives the normal. Here both
		// halves lie in one plane, so at (250, 150) the surface is (150 + 50) / 2 = 100 high and t
		// is 0.45.
		vector3d<float> n = c.y < c.x ? (c1 - c0).crossProduct(c2 - c0) : (c2 - c0).crossProduct(c3 - c0);
		n.normalize();
		if (c.data->top == 999999.0f)
			n = -n;
		EXPECT_NEAR(n.X, normal[0], 1e-5);
		EXPECT_NEAR(n.Y, normal[1], 1e-5);
		EXPECT_NEAR(n.Z, normal[2], 1e-5);
		EXPECT_NEAR(1000.0f - 2000.0f * t, point[2], 1e-3);
	}
	PhysicAttributes::world()->DestroyBody(body);
	PhysicAttributes::world()->DestroyBody(other);
}

} // namespace
