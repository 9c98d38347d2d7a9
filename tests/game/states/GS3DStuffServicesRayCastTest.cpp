/*
 * Checks the ray cast against polygons and the debug drawing of physics shapes. Both tests use a
 * small physics world with one static body at the origin, to which they attach shapes. The ray
 * cast answers an edge index and writes the fraction and the normal through pointers; the drawing
 * queues lines that reach the recording driver when DrawDebugLines is called.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Game/Player/Player.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/PhysicsBodyData.h"
#include "fixtures/LogCapture.h"
#include "game/states/GS3DStuffServicesWorld.h"
#include "physics/Box2D.h"

namespace gs3dstuffservicesraycasttest
{
using physics::b2Vec2;

//! A physics world of its own with one static body at the origin.
struct ShapeWorld
{
	ShapeWorld()
	{
		physics::b2AABB box;
		box.lowerBound.Set(-100, -100);
		box.upperBound.Set(100, 100);
		// No gravity, and sleeping allowed; the tests never step this world.
		world = std::make_unique<physics::b2World>(box, b2Vec2(0, 0), true);
		physics::b2BodyDef def;
		// The definition is left at its defaults, which place the body at the origin without mass
		// and so make it static.
		body = world->CreateBody(&def);
	}
	physics::b2Shape* polygon(std::initializer_list<b2Vec2> corners, std::int16_t group = 0)
	{
		physics::b2PolygonDef def;
		for (const b2Vec2& c : corners)
			def.vertices[def.vertexCount++] = c;
		def.filter.groupIndex = group;
		return body->CreateShape(&def);
	}
	// Owns the body and its shapes, so the raw pointers are good only as long as this lives.
	std::unique_ptr<physics::b2World> world;
	physics::b2Body* body = nullptr;
};

physics::b2XForm place(float x, float y, float angle)
{
	return physics::b2XForm(b2Vec2(x, y), physics::b2Mat22(angle));
}

TEST(GS3DStuffRayCastPolygon, AnswersTheEntryEdgeWithItsFractionAndWorldNormal)
{
	ShapeWorld shapes;
	// Edges of the square in corner order: 0 bottom, 1 right, 2 top, 3 left.
	physics::b2Shape* square = shapes.polygon({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
	physics::b2Shape* clockwise = shapes.polygon({{0, 0}, {0, 2}, {2, 0}});
	ASSERT_NE(square, nullptr);
	struct Case
	{
		const char* name;
		physics::b2Shape* shape;
		physics::b2XForm at;
		b2Vec2 from, to;
		float maxFraction;
		// -1 stands for no hit; the fraction and normal of such a row are not compared.
		int edge;
		float fraction;
		b2Vec2 normal;
	};
	const physics::b2XForm here = place(0, 0, 0);
	// The first ray is 6 long and meets x = -1 after 2, giving 2/6 = 1/3. With a maximum of 0.3 it
	// ends at x = -1.2, short of the square. The diagonal ray reaches the bottom and left edges at
	// the same 1/3, and the lower index 0 is expected. In the turned row the left edge's normal
	// (-1, 0) becomes (0, -1).
	const Case cases[] = {
		{"through the left edge", square, here, {-3, 0}, {3, 0}, 1, 3, 1.0f / 3, {-1, 0}},
		{"through the top edge", square, here, {0.5f, 3}, {0.5f, -3}, 1, 2, 1.0f / 3, {0, 1}},
		{"through a corner's bottom edge", square, here, {-3, -3}, {3, 3}, 1, 0, 1.0f / 3, {0, -1}},
		{"a miss above", square, here, {-3, 3}, {3, 2}, 1, -1, 0, {}},
		{"parallel to the top edge above it", square, here, {-3, 2}, {3, 2}, 1, -1, 0, {}},
		{"parallel to the top edge inside it", square, here, {-3, 0.5f}, {3, 0.5f}, 1, 3, 1.0f / 3, {-1, 0}},
		{"a start inside", square, here, {0, 0}, {3, 0}, 1, -1, 0, {}},
		{"stops short at the maximum fraction", square, here, {-3, 0}, {3, 0}, 0.3f, -1, 0, {}},
		{"turned a quarter and moved", square, place(10, 0, 1.5707963f), {10, -3}, {10, 3}, 1, 3, 1.0f / 3, {0, -1}},
		{"corners given clockwise", clockwise, here, {-1, 0.5f}, {3, 0.5f}, 1, 0, 0.25f, {-1, 0}},
	};
	for (const Case& c : cases)
	{
		if (c.shape == nullptr)
		{
			ADD_FAILURE() << c.name << ": the shape was refused";
			continue;
		}
		// Values no hit can produce, so an output left untouched can be recognised.
		float fraction = -7.0f;
		b2Vec2 normal(-7, -7);
		physics::b2Segment segment;
		segment.p1 = c.from;
		segment.p2 = c.to;
		EXPECT_EQ(GS3DStuff::RayCastPolygon(c.shape, c.at, &fraction, &normal, segment, c.maxFraction), c.edge) << c.name;
		if (c.edge < 0)
		{
			EXPECT_EQ(fraction, -7.0f) << c.name << ": nothing written without a hit";
			continue;
		}
		EXPECT_NEAR(fraction, c.fraction, 1e-5f) << c.name;
		EXPECT_NEAR(normal.x, c.normal.x, 1e-5f) << c.name;
		EXPECT_NEAR(normal.y, c.normal.y, 1e-5f) << c.name;
	}

	physics::b2CircleDef round;
	round.radius = 1;
	LogCapture log;
	physics::b2Segment through;
	through.p1.Set(-3, 0);
	through.p2.Set(3, 0);
	// The segment does cross the circle, so -1 comes from the kind of shape. Null outputs are fine
	// here as nothing is written.
	EXPECT_EQ(GS3DStuff::RayCastPolygon(shapes.body->CreateShape(&round), here, nullptr, nullptr, through, 1), -1);
	EXPECT_TRUE(log.contains("not a polygon", lumora::ELL_WARNING));
}

TEST(GS3DStuffDebugShape, TheOutlineGoesAboveThePlayerAndTheBodyShowsItsAxesAndHeights)
{
	gs3dservicestest::ServicesWorld world;
	Player player;
	player.setPosition({0, 0, 1000});
	Player::currentPlayer = &player;
	ShapeWorld shapes;
	PhysicsBodyData data(nullptr, 10, 50, 0, 0, 0, -1, 0, 0);
	shapes.body->SetUserData(&data);
	physics::b2Shape* box = shapes.polygon({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
	physics::b2Shape* ignored = shapes.polygon({{2, 0}, {3, 0}, {3, 1}}, 999);
	ASSERT_NE(box, nullptr);
	ASSERT_NE(ignored, nullptr);

	GS3DStuff::DebugDrawShape(box, 0xFFFFFFFFu);
	GS3DStuff::DrawDebugLines();
	ASSERT_EQ(world.driver().LineDraws.size(), 1u);
	const auto& lines = world.driver().LineDraws[0].positions;
	// Two points per line: 0 to 7 are the edges, 8 to 11 the axes, 12 and 13 the height line.
	// Point 2 starts the second edge at corner (1, 0), scaled by 100 and raised 200 above the
	// player's 1000.
	ASSERT_EQ(lines.size(), 14u) << "four edges, two axes and the height line";
	EXPECT_EQ(lines[2], lumora::core::vector3df(100, 0, 1200)) << "outline in world units above the player";
	EXPECT_EQ(lines[9], lumora::core::vector3df(100, 0, 10)) << "the x axis at the body's bottom";
	EXPECT_EQ(lines[12], lumora::core::vector3df(0, 0, 10));
	EXPECT_EQ(lines[13], lumora::core::vector3df(0, 0, 50)) << "up to the body's top";

	GS3DStuff::DebugDrawShape(ignored, 0xFFFFFFFFu);
	GS3DStuff::DrawDebugLines();
	// Three edges and nothing from the box, so the earlier draw has emptied the queue.
	EXPECT_EQ(world.driver().LineDraws.at(1).lineCount, 3u) << "group 999: the outline only";

	shapes.body->SetUserData(nullptr);
	GS3DStuff::DebugDrawShape(box, 0xFFFFFFFFu);
	GS3DStuff::DrawDebugLines();
	// Four edges and two axes; the height line needs the body data.
	ASSERT_EQ(world.driver().LineDraws.at(2).lineCount, 6u);
	EXPECT_EQ(world.driver().LineDraws[2].positions[9].Z, 1200.0f) << "without body data the axes sit at the outline";
	// The player is local to this test, so the shared pointer is cleared before it goes.
	Player::currentPlayer = nullptr;
}
} // namespace gs3dstuffservicesraycasttest
