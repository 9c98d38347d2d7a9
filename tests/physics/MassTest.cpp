/*
 * Checks how a body's mass, centre and inertia are set and what they do to its motion. Zero mass
 * means static; mass arrives either from the shapes' densities or as given numbers, and stays
 * until it is set again. Most expectations apply one known push for a single step of 1/60 s and
 * compare the speed with force over mass, or torque over inertia.
 */
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using namespace physics;

namespace
{

TEST(Mass, ABodyWithoutMassIsStaticAndIgnoresForces)
{
	PhysicsTestWorld t;
	b2Body* body = t.box(b2Vec2(1.0f, 2.0f), 1.0f, 1.0f);
	EXPECT_TRUE(body->IsStatic());
	EXPECT_FALSE(body->IsSleeping());
	body->ApplyForce(b2Vec2(1000.0f, 0.0f), body->GetWorldCenter());
	body->ApplyImpulse(b2Vec2(0.0f, 1000.0f), body->GetWorldCenter());
	t.step(10);
	EXPECT_EQ(body->GetPosition(), b2Vec2(1.0f, 2.0f));
	EXPECT_EQ(body->GetMass(), 0.0f);
}

TEST(Mass, MassFromShapesMakesTheBodyDynamicAndMassZeroStaticAgain)
{
	PhysicsTestWorld t;
	b2BodyDef def;
	b2Body* body = t.world->CreateBody(&def);
	b2PolygonDef box;
	box.SetAsBox(1.0f, 1.0f);
	box.density = 1.0f;
	body->CreateShape(&box);
	// Adding a shape with density is not enough: the body stays static until its mass is worked
	// out.
	ASSERT_TRUE(body->IsStatic());

	body->SetMassFromShapes();
	EXPECT_TRUE(body->IsDynamic());
	EXPECT_FLOAT_EQ(body->GetMass(), 4.0f);
	// A 2 x 2 square: m (w^2 + h^2) / 12.
	EXPECT_FLOAT_EQ(body->GetInertia(), 4.0f * 8.0f / 12.0f);
	// 240 / 4 / 60 = 1.
	body->ApplyForce(b2Vec2(240.0f, 0.0f), body->GetWorldCenter());
	t.step();
	// v = F/m dt = 1 unit/s, and the step moves by v dt.
	EXPECT_NEAR(body->GetLinearVelocity().x, 1.0f, 1e-5f);

	const b2MassData none = {0.0f, b2Vec2(), 0.0f};
	// Going static also clears the velocity, so the body does not drift on at the speed it had.
	body->SetMass(&none);
	EXPECT_TRUE(body->IsStatic());
	EXPECT_EQ(body->GetLinearVelocity(), b2Vec2(0.0f, 0.0f));
	const b2Vec2 at = body->GetPosition();
	body->ApplyForce(b2Vec2(240.0f, 0.0f), body->GetWorldCenter());
	t.step(5);
	EXPECT_EQ(body->GetPosition(), at);
}

// A 2 x 1 box centred at (2, 0) of its body: inertia about its own centre, m (4 + 1) / 12.
TEST(Mass, InertiaIsAboutTheCentreOfMass)
{
	PhysicsTestWorld t;
	b2BodyDef def;
	b2Body* body = t.world->CreateBody(&def);
	b2PolygonDef box;
	box.SetAsBox(1.0f, 0.5f, b2Vec2(2.0f, 0.0f), 0.0f);
	box.density = 1.0f;
	body->CreateShape(&box);
	body->SetMassFromShapes();
	EXPECT_FLOAT_EQ(body->GetMass(), 2.0f);
	EXPECT_FLOAT_EQ(body->GetLocalCenter().x, 2.0f);
	// About 0.83. Taken about the body's origin, 2 away, it would be larger by 2 * 2^2 = 8.
	EXPECT_NEAR(body->GetInertia(), 2.0f * 5.0f / 12.0f, 1e-6f);

	// Given about the centre, it turns the body as that inertia says: w = T / I dt.
	const b2MassData given = {3.0f, b2Vec2(1.0f, 0.0f), 2.0f};
	body->SetMass(&given);
	// Read back as given: the centre's offset of 1 must not add or take away 3 * 1^2.
	EXPECT_FLOAT_EQ(body->GetInertia(), 2.0f);
	body->ApplyTorque(4.0f);
	t.step();
	EXPECT_NEAR(body->GetAngularVelocity(), 4.0f / 2.0f / 60.0f, 1e-6f);
}

TEST(Mass, AMassOfTwoToTheTwentyThirdBarelyMovesUnderAThousandMassHit)
{
	PhysicsTestWorld t;
	b2Body* heavy = t.box(b2Vec2(0.0f, 0.0f), 1.0f, 1.0f, 1.0f);
	// 2^23. The hitter brings a momentum of 1000 * 10, which can give this mass only about 0.0012
	// units/s, so in one second it stays well within 0.01.
	const float mass = 8388608.0f;
	const b2MassData pinned = {mass, b2Vec2(), mass * 8.0f / 12.0f};
	heavy->SetMass(&pinned);
	b2Body* hitter = t.box(b2Vec2(-3.0f, 0.0f), 1.0f, 1.0f, 1000.0f);
	hitter->SetLinearVelocity(b2Vec2(10.0f, 0.0f));
	t.step(60);
	EXPECT_FALSE(t.listener.of(RecordingListener::ADD).empty()) << "they never met";
	EXPECT_LT(b2Distance(heavy->GetPosition(), b2Vec2(0.0f, 0.0f)), 0.01f);
	// Touching faces put the hitter's centre at -2; the bound leaves 0.1 for overlap.
	EXPECT_LT(hitter->GetPosition().x, -1.9f);
}

TEST(Mass, ANewShapeLeavesTheMassAsSet)
{
	PhysicsTestWorld t;
	b2Body* body = t.box(b2Vec2(0.0f, 0.0f), 1.0f, 1.0f, 4.0f);
	// Differs from the 4 that the box was made with, so that a mass worked out anew from the
	// shapes would show.
	const b2MassData set = {10.0f, b2Vec2(), 5.0f};
	body->SetMass(&set);
	b2CircleDef extra;
	extra.radius = 0.5f;
	extra.density = 3.0f;
	b2Shape* shape = body->CreateShape(&extra);
	EXPECT_FLOAT_EQ(body->GetMass(), 10.0f);
	// Removing a shape must not recompute the mass either.
	body->DestroyShape(shape);
	EXPECT_FLOAT_EQ(body->GetMass(), 10.0f);
	EXPECT_FLOAT_EQ(body->GetInertia(), 5.0f);
	body->ApplyForce(b2Vec2(600.0f, 0.0f), body->GetWorldCenter());
	t.step();
	EXPECT_NEAR(body->GetLinearVelocity().x, 1.0f, 1e-5f);
}

TEST(Mass, ForcesImpulsesAndTorquesWakeASleepingBody)
{
	const std::pair<const char*, std::function<void(b2Body*)>> pushes[] = {
		{"force", [](b2Body* b) { b->ApplyForce(b2Vec2(1.0f, 0.0f), b->GetWorldCenter()); }},
		{"impulse", [](b2Body* b) { b->ApplyImpulse(b2Vec2(1.0f, 0.0f), b->GetWorldCenter()); }},
		{"torque", [](b2Body* b) { b->ApplyTorque(1.0f); }},
	};
	for (const auto& push : pushes)
	{
		// A new world for each push, so that no row finds a body already woken by the one before.
		PhysicsTestWorld t;
		b2Body* body = t.box(b2Vec2(), 1.0f, 1.0f, 1.0f);
		body->AllowSleeping(true);
		body->PutToSleep();
		ASSERT_TRUE(body->IsSleeping());
		push.second(body);
		EXPECT_FALSE(body->IsSleeping()) << push.first;
		t.step();
		// The force and the impulse act at the centre and give speed without spin, the torque
		// gives spin without speed, so either one counts.
		EXPECT_TRUE(body->GetLinearVelocity().Length() > 0.0f || body->GetAngularVelocity() > 0.0f) << push.first;
	}
}

} // namespace
