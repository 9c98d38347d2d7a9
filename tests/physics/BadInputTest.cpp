/*
 * Feeds the physics world geometry, numbers and calls it has to turn down, then looks for a
 * warning in the log and for a world left as it was. LogCapture gathers what is logged while it is
 * in scope, so the place where it is declared decides which calls a count covers. The two tables
 * run their rows against one shared body, which makes the checks after each loop a test of all the
 * rows together. The later tests turn to objects that belong to another world and to calls made
 * from inside the contact filter while a step is running.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "fixtures/LogCapture.h"

using namespace physics;

namespace
{

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

struct RefusedShapeCase
{
	const char* what;
	int count;
	b2Vec2 corners[5];
};

TEST(BadInput, PolygonsTheLibraryCouldNotTakeAreRefusedWithALogLine)
{
	// Each row breaks one rule. The five corners form a proper convex outline, so only their
	// number can be at fault; the near pair (1, 1) and (1.002, 1) is 0.002 apart, under the 0.0025
	// accepted at the end of the test; (0.5, 0.5) lies inside the triangle of the other three.
	const RefusedShapeCase cases[] = {
		{"five corners", 5, {{0, 0}, {1, 0}, {2, 1}, {1, 2}, {0, 1}}},
		{"two corners", 2, {{0, 0}, {1, 0}}},
		{"no corners", 0, {}},
		{"collinear triangle", 3, {{0, 0}, {1, 1}, {2, 2}}},
		{"collinear quad", 4, {{0, 0}, {1, 0}, {2, 0}, {1, 1}}},
		{"corners 0.002 apart", 4, {{0, 0}, {1, 0}, {1, 1}, {1.002f, 1}}},
		{"one corner inside the others", 4, {{0, 0}, {2, 0}, {0, 2}, {0.5f, 0.5f}}},
		{"a NaN corner", 3, {{0, 0}, {kNaN, 0}, {0, 1}}},
		{"an infinite corner", 3, {{0, 0}, {kInf, 0}, {0, 1}}},
		{"too thin", 3, {{0, 0}, {1, 0}, {0.5f, 1e-8f}}},
	};
	PhysicsTestWorld t;
	b2Body* body = t.box(b2Vec2(), 1.0f, 1.0f, 1.0f);
	for (const RefusedShapeCase& c : cases)
	{
		// A fresh capture for each row, so that a warning from an earlier row cannot satisfy this
		// one.
		LogCapture log;
		b2PolygonDef def;
		def.vertexCount = c.count;
		// The copy stops at kPolygonCornerLimit while vertexCount keeps the row's full count, so
		// the definition can claim more corners than are written here.
		for (int i = 0; i < c.count && i < kPolygonCornerLimit; ++i)
			def.vertices[i] = c.corners[i];
		EXPECT_EQ(body->CreateShape(&def), nullptr) << c.what;
		EXPECT_TRUE(log.contains("b2Body::CreateShape:", lumora::ELL_WARNING)) << c.what;
	}
	// The body's own box is still the whole shape list and the one proxy, so no refused shape was
	// left half attached.
	EXPECT_EQ(body->GetShapeList()->GetNext(), nullptr);
	EXPECT_EQ(t.world->GetProxyCount(), 1);
	EXPECT_FLOAT_EQ(body->GetMass(), 1.0f);

	// Corners exactly 0.0025 apart are still two corners.
	b2PolygonDef close;
	// The legs are 0.0025 long and the third side about 0.0035, so no two corners are nearer than
	// the smallest gap allowed.
	close.vertexCount = 3;
	close.vertices[0].Set(0.0f, 0.0f);
	close.vertices[1].Set(0.0025f, 0.0f);
	close.vertices[2].Set(0.0f, 0.0025f);
	EXPECT_NE(body->CreateShape(&close), nullptr);
}

TEST(BadInput, BadCirclesDefinitionsAndValuesAreRefusedAndChangeNothing)
{
	PhysicsTestWorld t;
	b2Body* body = t.box(b2Vec2(1.0f, 2.0f), 1.0f, 1.0f, 1.0f);
	body->SetLinearVelocity(b2Vec2(0.5f, 0.0f));
	// One bad field per row, in the order mass, centre, inertia: a NaN mass, a negative mass, an
	// infinite centre, a negative inertia.
	const b2MassData badMass[] = {{kNaN, b2Vec2(), 1}, {-1, b2Vec2(), 1}, {1, b2Vec2(kInf, 0), 1}, {1, b2Vec2(), -2}};

	struct BadCall
	{
		const char* what;
		// True when the call reported its refusal. Calls that return nothing simply answer true,
		// so for them the proof is the warning count and the state checked after the loop.
		std::function<bool()> refused;
	};
	const BadCall calls[] = {
		{"circle radius 0", [&] { b2CircleDef d; d.radius = 0; return body->CreateShape(&d) == nullptr; }},
		{"circle radius -1", [&] { b2CircleDef d; d.radius = -1; return body->CreateShape(&d) == nullptr; }},
		{"circle radius NaN", [&] { b2CircleDef d; d.radius = kNaN; return body->CreateShape(&d) == nullptr; }},
		{"circle at infinity", [&] { b2CircleDef d; d.localPosition.Set(kInf, 0); return body->CreateShape(&d) == nullptr; }},
		{"negative density", [&] { b2CircleDef d; d.density = -1; return body->CreateShape(&d) == nullptr; }},
		{"NaN friction", [&] { b2CircleDef d; d.friction = kNaN; return body->CreateShape(&d) == nullptr; }},
		{"unknown shape type", [&] { b2ShapeDef d; return body->CreateShape(&d) == nullptr; }},
		{"no shape definition", [&] { return body->CreateShape(nullptr) == nullptr; }},
		{"body at NaN", [&] { b2BodyDef d; d.position.Set(kNaN, 0); return t.world->CreateBody(&d) == nullptr; }},
		{"body angle infinite", [&] { b2BodyDef d; d.angle = kInf; return t.world->CreateBody(&d) == nullptr; }},
		{"body mass NaN", [&] { b2BodyDef d; d.massData.mass = kNaN; return t.world->CreateBody(&d) == nullptr; }},
		{"body negative damping", [&] { b2BodyDef d; d.linearDamping = -1; return t.world->CreateBody(&d) == nullptr; }},
		{"no body definition", [&] { return t.world->CreateBody(nullptr) == nullptr; }},
		{"move to NaN", [&] { return !body->SetXForm(b2Vec2(kNaN, 0), 0); }},
		{"turn to infinity", [&] { return !body->SetXForm(b2Vec2(1, 2), kInf); }},
		{"velocity infinite", [&] { body->SetLinearVelocity(b2Vec2(kInf, 0)); return true; }},
		{"spin NaN", [&] { body->SetAngularVelocity(kNaN); return true; }},
		{"force NaN", [&] { body->ApplyForce(b2Vec2(kNaN, 0), body->GetWorldCenter()); return true; }},
		{"force at infinity", [&] { body->ApplyForce(b2Vec2(1, 0), b2Vec2(kInf, 0)); return true; }},
		{"impulse NaN", [&] { body->ApplyImpulse(b2Vec2(0, kNaN), body->GetWorldCenter()); return true; }},
		{"torque infinite", [&] { body->ApplyTorque(-kInf); return true; }},
		{"mass NaN", [&] { body->SetMass(&badMass[0]); return true; }},
		{"mass negative", [&] { body->SetMass(&badMass[1]); return true; }},
		{"centre infinite", [&] { body->SetMass(&badMass[2]); return true; }},
		{"inertia negative", [&] { body->SetMass(&badMass[3]); return true; }},
		{"no mass data", [&] { body->SetMass(nullptr); return true; }},
		{"step NaN", [&] { t.world->Step(kNaN, 10); return true; }},
		{"query box inside out", [&] {
			 // The lower corner is above and to the right of the upper one; the query has to
			 // answer zero shapes as well as warn.
			 b2AABB box;
			 box.lowerBound.Set(1, 1);
			 box.upperBound.Set(-1, -1);
			 b2Shape* out[2];
			 return t.world->Query(box, out, 2) == 0;
		 }},
	};
	for (const BadCall& c : calls)
	{
		LogCapture log;
		EXPECT_TRUE(c.refused()) << c.what;
		// Exactly one: a silent refusal fails, and so does one that is logged twice.
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << c.what << ": " << log.text();
	}
	// The values set before the loop must have outlived every row, including those that tried to
	// move, push or reweigh this very body.
	EXPECT_EQ(body->GetPosition(), b2Vec2(1.0f, 2.0f));
	EXPECT_EQ(body->GetAngle(), 0.0f);
	EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(0.5f, 0.0f));
	EXPECT_EQ(body->GetAngularVelocity(), 0.0f);
	EXPECT_FLOAT_EQ(body->GetMass(), 1.0f);
	EXPECT_EQ(body->GetShapeList()->GetNext(), nullptr);
	// The ground body counts too, so 2 means that none of the refused definitions made a body.
	EXPECT_EQ(t.world->GetBodyCount(), 2);
	// An ordinary step shows that no NaN or infinity is waiting in the stored forces: at 0.5
	// unit/s for 1/60 s the box moves about 0.0083.
	t.step();
	EXPECT_NEAR(body->GetPosition().x, 1.0f + 0.5f / 60.0f, 1e-5f);
}

TEST(BadInput, ObjectsOfAnotherWorldAreRefused)
{
	LogCapture log;
	PhysicsTestWorld here;
	PhysicsTestWorld there;
	b2Body* mine = here.box(b2Vec2(), 1.0f, 1.0f, 1.0f);
	b2Body* theirs = there.box(b2Vec2(), 1.0f, 1.0f, 1.0f);

	// Three calls on the wrong world, a joint across both, a destruction and a refilter, must add
	// up to three warnings and leave both worlds unchanged.
	b2RevoluteJointDef def;
	def.Initialize(mine, theirs, b2Vec2());
	EXPECT_EQ(here.world->CreateJoint(&def), nullptr);
	here.world->DestroyBody(theirs);
	here.world->Refilter(theirs->GetShapeList());
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 3u) << log.text();
	EXPECT_EQ(there.world->GetBodyCount(), 2);
	EXPECT_EQ(here.world->GetJointCount(), 0);
	EXPECT_EQ(here.world->GetPairCount(), 0);

	// Three more refusals bring the count to six: a lower angle above the upper one, a plain
	// b2JointDef that names no kind of joint, and the destruction of the ground body.
	b2RevoluteJointDef crossed;
	crossed.Initialize(here.world->GetGroundBody(), mine, b2Vec2());
	crossed.lowerAngle = 1.0f;
	crossed.upperAngle = -1.0f;
	EXPECT_EQ(here.world->CreateJoint(&crossed), nullptr);
	b2JointDef unknown;
	unknown.body1 = here.world->GetGroundBody();
	unknown.body2 = mine;
	EXPECT_EQ(here.world->CreateJoint(&unknown), nullptr);
	here.world->DestroyBody(here.world->GetGroundBody());
	EXPECT_NE(here.world->GetGroundBody(), nullptr);
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 6u) << log.text();
}

TEST(BadInput, StructuralCallsInsideTheFilterAreRefused)
{
	LogCapture log;
	PhysicsTestWorld t;
	b2Body* wall = t.box(b2Vec2(), 1.0f, 1.0f);
	b2Body* mover = t.box(b2Vec2(3.0f, 0.0f), 0.5f, 0.5f, 1.0f);
	// Starts false so that the test fails if the filter is never asked. It covers the two calls
	// that return an answer; the log and the mass speak for others.
	bool refusedAll = false;
	t.filter.onCall = [&](b2Shape*, b2Shape*) {
		b2CircleDef circle;
		const b2MassData mass = {5.0f, b2Vec2(), 1.0f};
		mover->SetMass(&mass);
		refusedAll = !mover->SetXForm(b2Vec2(10.0f, 0.0f), 0.0f) && mover->CreateShape(&circle) == nullptr;
		t.world->Refilter(wall->GetShapeList());
		t.world->DestroyJoint(nullptr);
		t.world->Step(1.0f / 60.0f, 10);
	};
	// The faces start 1.5 apart and the mover covers 1 unit per step, so the boxes meet in the
	// second step and the filter runs while the world is stepping.
	mover->SetLinearVelocity(b2Vec2(-60.0f, 0.0f));
	t.step(2);
	EXPECT_EQ(t.filter.calls, 1);
	EXPECT_TRUE(refusedAll);
	// Still 1, not the 5 that the filter tried to set.
	EXPECT_FLOAT_EQ(mover->GetMass(), 1.0f);
	EXPECT_TRUE(log.contains("b2Body::SetMass: refused")) << log.text();
	EXPECT_TRUE(log.contains("b2World::Refilter: refused")) << log.text();
	EXPECT_TRUE(log.contains("b2World::Step: refused")) << log.text();
}

} // namespace
