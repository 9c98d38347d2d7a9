/*
 * Checks collision shapes on their own, almost without stepping: what definitions start with, how
 * polygons keep their corners and oriented boxes, and what area queries and segment tests answer.
 * Each test makes its own PhysicsTestWorld, puts shapes on static bodies and asks the shape or the
 * world directly. Shapes belong to that world, so the pointers are good only while it lives.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using namespace physics;

namespace
{

// No mass is ever set on this body, so it stays static whatever density its shapes have.
b2Body* staticBody(PhysicsTestWorld& t, b2Vec2 position = b2Vec2())
{
	b2BodyDef def;
	def.position = position;
	return t.world->CreateBody(&def);
}

// vertexCount serves as the write index and ends as the number of corners, so they reach the shape
// in the order listed. A null from CreateShape passes through the cast, which lets callers assert
// on it.
b2PolygonShape* polygon(b2Body* body, std::initializer_list<b2Vec2> corners)
{
	b2PolygonDef def;
	for (const b2Vec2& c : corners)
		def.vertices[def.vertexCount++] = c;
	return static_cast<b2PolygonShape*>(body->CreateShape(&def));
}

TEST(Shapes, NewDefinitionsHaveTheDefaultsAndShapesKeepThem)
{
	b2CircleDef circle;
	b2PolygonDef box;
	for (const b2ShapeDef* def : {static_cast<const b2ShapeDef*>(&circle), static_cast<const b2ShapeDef*>(&box)})
	{
		EXPECT_FLOAT_EQ(def->friction, 0.2f);
		EXPECT_EQ(def->restitution, 0.0f);
		EXPECT_EQ(def->density, 0.0f);
		EXPECT_FALSE(def->isSensor);
		EXPECT_EQ(def->filter.categoryBits, 0x0001);
		EXPECT_EQ(def->filter.maskBits, 0xFFFF);
		EXPECT_EQ(def->filter.groupIndex, 0);
		EXPECT_EQ(def->userData, nullptr);
	}
	EXPECT_EQ(box.vertexCount, 0);

	PhysicsTestWorld t;
	b2Body* body = staticBody(t);
	// Only restitution and filter are changed; friction is left alone so that the check below
	// shows the default of 0.2 reaching the made shape.
	circle.restitution = 0.5f;
	circle.filter = {4, 0x00F0, -3};
	b2Shape* made = body->CreateShape(&circle);
	ASSERT_NE(made, nullptr);
	EXPECT_EQ(made->GetType(), 0);
	EXPECT_FLOAT_EQ(made->GetFriction(), 0.2f);
	EXPECT_FLOAT_EQ(made->GetRestitution(), 0.5f);
	EXPECT_EQ(made->GetFilterData().categoryBits, 4);
	EXPECT_EQ(made->GetFilterData().maskBits, 0x00F0);
	EXPECT_EQ(made->GetFilterData().groupIndex, -3);
	box.SetAsBox(1.0f, 1.0f);
	EXPECT_EQ(body->CreateShape(&box)->GetType(), 1);
}

// The third order runs along a diagonal from (1, 1) to (-1, -1), so its edges cannot simply join
// neighbouring corners as given. The shape must report the corners in their given order and still
// behave as the full square, which the point tests check near two opposite corners and just
// outside one side.
TEST(Shapes, AQuadKeepsTheCornerOrderItWasGiven)
{
	struct OrderCase
	{
		const char* what;
		b2Vec2 corners[4];
	};
	const OrderCase cases[] = {
		{"counter-clockwise from the top left", {{-1, 1}, {-1, -1}, {1, -1}, {1, 1}}},
		{"clockwise from the top left", {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}},
		{"crossed, as a mesh's triangle order gives it", {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}},
	};
	const float heights[4] = {10.0f, 20.0f, 30.0f, 40.0f};
	for (const OrderCase& c : cases)
	{
		PhysicsTestWorld t;
		b2PolygonShape* quad = polygon(staticBody(t), {c.corners[0], c.corners[1], c.corners[2], c.corners[3]});
		ASSERT_NE(quad, nullptr) << c.what;
		ASSERT_EQ(quad->GetVertexCount(), 4);
		for (int i = 0; i < 4; ++i)
		{
			// A height stored per corner index still belongs to the same corner.
			EXPECT_EQ(quad->GetVertices()[i], c.corners[i]) << c.what << " corner " << i << " height " << heights[i];
		}
		const b2XForm at;
		EXPECT_TRUE(quad->TestPoint(at, b2Vec2(0.9f, 0.9f))) << c.what;
		EXPECT_TRUE(quad->TestPoint(at, b2Vec2(-0.9f, -0.9f))) << c.what;
		EXPECT_FALSE(quad->TestPoint(at, b2Vec2(1.1f, 0.0f))) << c.what;
	}
}

TEST(Shapes, TheOrientedBoxOfATurnedBoxRunsAlongItsEdges)
{
	PhysicsTestWorld t;
	b2PolygonDef def;
	// Thirty degrees, and unequal half sizes, so that swapped axes or a wrong sign would show in
	// the values below.
	const float angle = kPi / 6.0f;
	def.SetAsBox(1.0f, 0.5f, b2Vec2(3.0f, -2.0f), angle);
	const b2PolygonShape* box = static_cast<b2PolygonShape*>(staticBody(t)->CreateShape(&def));
	ASSERT_NE(box, nullptr);
	const b2OBB& obb = box->GetOBB();
	EXPECT_NEAR(obb.extents.x, 1.0f, 1e-5f);
	EXPECT_NEAR(obb.extents.y, 0.5f, 1e-5f);
	EXPECT_NEAR(obb.R.col1.x, std::cos(angle), 1e-5f);
	EXPECT_NEAR(obb.R.col1.y, std::sin(angle), 1e-5f);
	EXPECT_NEAR(obb.center.x, 3.0f, 1e-5f);
	EXPECT_NEAR(obb.center.y, -2.0f, 1e-5f);
	EXPECT_NEAR(box->GetCentroid().x, 3.0f, 1e-5f);

	// Its box: |R| * extents around the centre.
	b2AABB aabb;
	// With an identity transform the box stays in body coordinates, so it is centred on x = 3.
	box->ComputeAABB(&aabb, b2XForm());
	// 0.866 * 1 + 0.5 * 0.5 is about 1.116, which puts the bounds near 1.884 and 4.116.
	const float hx = std::cos(angle) * 1.0f + std::sin(angle) * 0.5f;
	EXPECT_NEAR(aabb.lowerBound.x, 3.0f - hx, 1e-5f);
	EXPECT_NEAR(aabb.upperBound.x, 3.0f + hx, 1e-5f);
}

// The boxes are 2 wide, so the fourth, centred at 8.55, begins at 7.55. A query that tested boxes
// padded by more than the small gap would report it as well.
TEST(Shapes, QueryAnswersTheShapesWhoseOwnBoxesOverlapUpToTheMaximum)
{
	PhysicsTestWorld t;
	std::vector<b2Shape*> boxes;
	for (float x : {0.0f, 3.0f, 6.0f, 7.55f + 1.0f, 12.0f})
		boxes.push_back(t.box(b2Vec2(x, 0.0f), 1.0f, 1.0f)->GetShapeList());
	b2AABB area;
	area.lowerBound.Set(-0.5f, -0.5f);
	area.upperBound.Set(7.5f, 0.5f); // 0.05 short of the fourth box

	b2Shape* found[8] = {};
	ASSERT_EQ(t.world->Query(area, found, 8), 3);
	// The order of the answers is not part of the contract, so each one is only checked for being
	// among the first three boxes.
	for (int i = 0; i < 3; ++i)
		EXPECT_TRUE(found[i] == boxes[0] || found[i] == boxes[1] || found[i] == boxes[2]);
	// The answer is the number of shapes stored, capped by the maximum, not the number that
	// overlap: three do, yet 2 and 0 come back.
	EXPECT_EQ(t.world->Query(area, found, 2), 2);
	EXPECT_EQ(t.world->Query(area, found, 0), 0);
}

// Lambda is the fraction of the segment travelled before the hit. From x = -3 to 3 the box face at
// -1 is met after 2 of 6 units, so 1/3, and a max lambda of 0.3 turns that same hit into a miss.
TEST(Shapes, SegmentTestsHitMissOrStartInside)
{
	PhysicsTestWorld t;
	b2Body* body = staticBody(t);
	b2PolygonDef boxDef;
	boxDef.SetAsBox(1.0f, 1.0f);
	// The three shapes overlap on one body without harm, since each test addresses a single shape
	// and passes its own transform.
	const b2Shape* box = body->CreateShape(&boxDef);
	b2CircleDef circleDef;
	circleDef.radius = 1.0f;
	const b2Shape* circle = body->CreateShape(&circleDef);
	b2PolygonDef slabDef;
	slabDef.SetAsBox(2.0f, 0.5f);
	const b2Shape* slab = body->CreateShape(&slabDef);

	const b2XForm identity;
	const b2XForm turned(b2Vec2(5.0f, 0.0f), b2Mat22(kPi / 2.0f));
	struct SegmentCase
	{
		const char* what;
		const b2Shape* shape;
		b2XForm xf;
		b2Segment segment;
		float maxLambda;
		b2SegmentCollide expected;
		float lambda;
		b2Vec2 normal;
	};
	const SegmentCase cases[] = {
		{"box hit from the left", box, identity, {{-3, 0}, {3, 0}}, 1.0f, e_hitCollide, 1.0f / 3.0f, {-1, 0}},
		{"box hit from above", box, identity, {{0.5f, 4}, {0.5f, 0}}, 1.0f, e_hitCollide, 0.75f, {0, 1}},
		{"box passed by", box, identity, {{-3, 2}, {3, 2}}, 1.0f, e_missCollide, 0, {}},
		{"box not reached", box, identity, {{-3, 0}, {-2, 0}}, 1.0f, e_missCollide, 0, {}},
		{"box beyond max lambda", box, identity, {{-3, 0}, {3, 0}}, 0.3f, e_missCollide, 0, {}},
		{"box starting inside", box, identity, {{0, 0}, {3, 0}}, 1.0f, e_startsInsideCollide, 0, {}},
		{"circle hit", circle, identity, {{-3, 0}, {3, 0}}, 1.0f, e_hitCollide, 1.0f / 3.0f, {-1, 0}},
		{"circle starting inside", circle, identity, {{0.5f, 0}, {3, 0}}, 1.0f, e_startsInsideCollide, 0, {}},
		{"circle missed", circle, identity, {{-3, 1.5f}, {3, 1.5f}}, 1.0f, e_missCollide, 0, {}},
		// The 4 x 1 slab turned upright at x = 5 spans x 4.5 to 5.5.
		{"turned slab hit", slab, turned, {{2, 0}, {8, 0}}, 1.0f, e_hitCollide, 2.5f / 6.0f, {-1, 0}},
	};
	for (const SegmentCase& c : cases)
	{
		// Values that no case expects, so a result that was left unwritten fails the comparison.
		float lambda = -1.0f;
		b2Vec2 normal(9.0f, 9.0f);
		EXPECT_EQ(c.shape->TestSegment(c.xf, &lambda, &normal, c.segment, c.maxLambda), c.expected) << c.what;
		if (c.expected == e_missCollide)
			continue;
		// A start inside must write lambda 0, so it is compared here too; the normal is compared
		// for real hits only, and a miss promises neither.
		EXPECT_NEAR(lambda, c.lambda, 1e-5f) << c.what;
		if (c.expected == e_hitCollide)
		{
			EXPECT_NEAR(normal.x, c.normal.x, 1e-5f) << c.what;
			EXPECT_NEAR(normal.y, c.normal.y, 1e-5f) << c.what;
		}
	}
}

} // namespace
