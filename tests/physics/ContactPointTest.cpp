#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using namespace physics;

namespace
{

void expectNear(const b2Vec2& actual, const b2Vec2& expected, float tolerance, const char* what)
{
	EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
	EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// A 1 x 1 box dropping at 1 unit/s onto the top (y = 0.5) of a static 4 x 1 slab, touching at the
// start and pressed down by a force of 10 on every step.
struct PressedBox
{
	PressedBox()
	{
		slab = t.box(b2Vec2(0.0f, 0.0f), 2.0f, 0.5f);
		box = t.box(b2Vec2(0.0f, 1.0f), 0.5f, 0.5f, 1.0f);
		box->SetLinearVelocity(b2Vec2(0.0f, -1.0f));
	}

	void press(int steps)
	{
		for (int i = 0; i < steps; ++i)
		{
			box->ApplyForce(b2Vec2(0.0f, -10.0f), box->GetWorldCenter());
			t.step();
		}
	}

	PhysicsTestWorld t;
	b2Body* slab;
	b2Body* box;
};

TEST(ContactPoints, APressedBoxGetsAddThenPersistEveryStepThenRemove)
{
	PressedBox s;
	s.press(1);
	const auto added = s.t.listener.of(RecordingListener::ADD, 1);
	ASSERT_EQ(added.size(), 2u);

	// Whichever shape is shape 1, the normal points from it to shape 2 and the velocity is body 2's
	// less body 1's, before the step stopped the box.
	const bool boxFirst = added[0].point.shape1 == s.box->GetShapeList();
	const b2Vec2 down(0.0f, -1.0f);
	const b2Vec2 normal = boxFirst ? down : -down;
	const b2Vec2 velocity = boxFirst ? b2Vec2(0.0f, 1.0f) : b2Vec2(0.0f, -1.0f);
	float xs[2];
	for (int i = 0; i < 2; ++i)
	{
		const b2ContactPoint& p = added[i].point;
		expectNear(p.normal, normal, 1e-6f, "normal");
		expectNear(p.velocity, velocity, 1e-5f, "relative velocity");
		EXPECT_NEAR(p.separation, 0.0f, 1e-5f);
		EXPECT_NEAR(p.position.y, 0.5f, 1e-5f);
		EXPECT_NEAR(p.friction, 0.2f, 1e-6f);
		EXPECT_EQ(p.restitution, 0.0f);
		xs[i] = p.position.x;
	}
	EXPECT_NEAR(b2Min(xs[0], xs[1]), -0.5f, 1e-5f);
	EXPECT_NEAR(b2Max(xs[0], xs[1]), 0.5f, 1e-5f);
	EXPECT_NE(added[0].point.id.key, added[1].point.id.key);

	// The first step stops 1 unit/s of a unit mass plus the force's 10/60.
	const auto results = s.t.listener.of(RecordingListener::RESULT, 1);
	ASSERT_EQ(results.size(), 2u);
	EXPECT_NEAR(results[0].result.normalImpulse + results[1].result.normalImpulse, 1.0f + 10.0f / 60.0f, 1e-3f);
	expectNear(results[0].result.normal, normal, 1e-6f, "result normal");

	s.press(20);
	for (int step = 2; step <= 21; ++step)
	{
		EXPECT_EQ(s.t.listener.of(RecordingListener::PERSIST, step).size(), 2u) << "step " << step;
		EXPECT_EQ(s.t.listener.of(RecordingListener::ADD, step).size(), 0u) << "step " << step;
		const auto held = s.t.listener.of(RecordingListener::RESULT, step);
		ASSERT_EQ(held.size(), 2u);
		// Resting, each step's impulse only holds the force: 10/60.
		EXPECT_NEAR(held[0].result.normalImpulse + held[1].result.normalImpulse, 10.0f / 60.0f, 1e-3f);
	}

	s.box->SetLinearVelocity(b2Vec2(0.0f, 3.0f));
	s.t.step();
	EXPECT_EQ(s.t.listener.of(RecordingListener::REMOVE, 22).size(), 2u);
	s.t.step(5);
	EXPECT_EQ(s.t.listener.of(RecordingListener::REMOVE).size(), 2u);
	for (const auto& e : s.t.listener.events)
	{
		const b2Shape* first = e.kind == RecordingListener::RESULT ? e.result.shape1 : e.point.shape1;
		EXPECT_EQ(first, added[0].point.shape1) << "shape order changed at step " << e.step;
	}
}

TEST(ContactPoints, ASleepingBoxOnAStaticOneKeepsPersisting)
{
	PressedBox s;
	s.box->AllowSleeping(true);
	s.box->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
	s.t.step(60);
	ASSERT_TRUE(s.box->IsSleeping());
	EXPECT_EQ(s.t.listener.of(RecordingListener::PERSIST, 60).size(), 2u);
}

TEST(ContactPoints, ASensorCircleOverABoxReportsPointsAndDoesNotPush)
{
	PhysicsTestWorld t;
	b2Body* box = t.box(b2Vec2(0.0f, 0.0f), 1.0f, 1.0f, 1.0f);
	b2Body* sensor = t.circle(b2Vec2(0.0f, 1.2f), 0.5f, 1.0f, true);
	t.step(5);

	const auto added = t.listener.of(RecordingListener::ADD);
	ASSERT_EQ(added.size(), 1u);
	const b2ContactPoint& p = added[0].point;
	ASSERT_EQ(p.shape1, box->GetShapeList());
	EXPECT_EQ(p.shape2, sensor->GetShapeList());
	expectNear(p.normal, b2Vec2(0.0f, 1.0f), 1e-6f, "normal");
	// Halfway between the box's top (1.0) and the circle's bottom (0.7), 0.3 deep.
	expectNear(p.position, b2Vec2(0.0f, 0.85f), 1e-5f, "position");
	EXPECT_NEAR(p.separation, -0.3f, 1e-5f);
	EXPECT_EQ(t.listener.of(RecordingListener::PERSIST).size(), 4u);
	EXPECT_TRUE(t.listener.of(RecordingListener::RESULT).empty());
	EXPECT_EQ(box->GetPosition(), b2Vec2(0.0f, 0.0f));
	EXPECT_EQ(sensor->GetPosition(), b2Vec2(0.0f, 1.2f));

	sensor->SetXForm(b2Vec2(0.0f, 3.0f), 0.0f);
	EXPECT_EQ(t.listener.of(RecordingListener::REMOVE).size(), 1u);
}

} // namespace
