/*
 * Checks what happens to bodies, shapes and joints when something is destroyed, both from plain
 * code and from inside the world's own callbacks. The goodbye recorder notes each shape and joint
 * that goes along with a body, and the tests compare those notes with pointers taken beforehand.
 * During a step a destruction is put off until the step ends, whereas a creation is refused. A
 * creation can also set off a callback that destroys the very body it works on, and must then
 * answer null.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "fixtures/LogCapture.h"

using namespace physics;

namespace
{

bool inWorld(b2World* world, const b2Body* body)
{
	// Compares addresses and never reads through the body pointer, so it can be asked about a body
	// that is already destroyed. The answer holds as long as no new body has been made at the same
	// address.
	for (b2Body* b = world->GetBodyList(); b; b = b->GetNext())
		if (b == body)
			return true;
	return false;
}

TEST(Destruction, DestroyingAJointedBodySaysGoodbyeToItsJointAndEachShapeOnce)
{
	PhysicsTestWorld t;
	b2Body* body = t.box(b2Vec2(1.0f, 0.0f), 1.0f, 0.25f, 1.0f);
	b2CircleDef extra;
	extra.radius = 0.3f;
	b2Shape* circle = body->CreateShape(&extra);
	b2RevoluteJointDef pin;
	pin.Initialize(t.world->GetGroundBody(), body, b2Vec2(0.0f, 0.0f));
	b2Joint* joint = t.world->CreateJoint(&pin);
	ASSERT_NE(joint, nullptr);
	// New shapes go to the front of the list, so the one after the circle is the box made with the
	// body.
	b2Shape* box = circle->GetNext();
	ASSERT_NE(box, nullptr);

	// From here on joint, circle and box are only compared as addresses; what they pointed to is
	// gone.
	t.world->DestroyBody(body);
	ASSERT_EQ(t.goodbyes.joints.size(), 1u);
	EXPECT_EQ(t.goodbyes.joints[0], joint);
	ASSERT_EQ(t.goodbyes.shapes.size(), 2u);
	EXPECT_EQ(std::count(t.goodbyes.shapes.begin(), t.goodbyes.shapes.end(), circle), 1);
	EXPECT_EQ(std::count(t.goodbyes.shapes.begin(), t.goodbyes.shapes.end(), box), 1);
	EXPECT_EQ(t.world->GetJointCount(), 0);
	// The joint must leave the list of the body that stays as well, or the ground body would keep
	// a link to a destroyed joint.
	EXPECT_EQ(t.world->GetGroundBody()->GetJointList(), nullptr);
	EXPECT_EQ(t.world->GetBodyCount(), 1);
	EXPECT_EQ(t.world->GetProxyCount(), 0);
}

// A 2 x 0.5 bar pinned at its left end to the ground body, struck upwards at its right end.
TEST(Destruction, ARevoluteJointToTheGroundPivotsABoxAboutItsAnchor)
{
	PhysicsTestWorld t;
	b2Body* bar = t.box(b2Vec2(1.0f, 0.0f), 1.0f, 0.25f, 1.0f);
	b2RevoluteJointDef pin;
	pin.Initialize(t.world->GetGroundBody(), bar, b2Vec2(0.0f, 0.0f));
	b2RevoluteJoint* joint = static_cast<b2RevoluteJoint*>(t.world->CreateJoint(&pin));
	ASSERT_NE(joint, nullptr);
	// The blow lands at (2, 0), a lever of 2 from the pin. A uniform bar of mass 1 has an inertia
	// of about 1.35 about that end, so it would turn at about 1.5 rad/s and reach some 0.7 rad in
	// 30 steps, well past the 0.3 asked for.
	bar->ApplyImpulse(b2Vec2(0.0f, 1.0f), bar->GetWorldPoint(b2Vec2(1.0f, 0.0f)));
	t.step(30);

	EXPECT_GT(bar->GetAngle(), 0.3f);
	EXPECT_NEAR(joint->GetJointAngle(), bar->GetAngle(), 1e-5f);
	// The bar's left end started on the pin at the origin, so its distance from there is how far
	// the joint has drifted.
	EXPECT_LT(bar->GetWorldPoint(b2Vec2(-1.0f, 0.0f)).Length(), 0.01f);
	EXPECT_NEAR(bar->GetPosition().Length(), 1.0f, 0.01f);
	EXPECT_LT(joint->GetAnchor2().Length(), 0.01f);
}

TEST(Destruction, InsideACallbackDestructionWaitsForTheStepAndCreationIsRefused)
{
	LogCapture log;
	PhysicsTestWorld t;
	t.box(b2Vec2(0.0f, 0.0f), 2.0f, 0.5f);
	// The box's bottom is at 0.4 and the slab's top at 0.5, so they touch in the first step. The
	// circle added below reaches down to 0.65 only and makes no contact of its own.
	b2Body* box = t.box(b2Vec2(0.0f, 0.9f), 0.5f, 0.5f, 1.0f);
	b2CircleDef extra;
	extra.radius = 0.25f;
	box->CreateShape(&extra);

	int calls = 0;
	// Neither null nor a real object: finding null later proves that the refused call ran and
	// answered.
	b2Body* madeInside = reinterpret_cast<b2Body*>(1);
	b2Shape* shapeInside = reinterpret_cast<b2Shape*>(1);
	bool lockedInside = false;
	t.listener.onPoint = [&](RecordingListener::EKind kind, const b2ContactPoint*) {
		if (kind != RecordingListener::ADD)
			return;
		++calls;
		lockedInside = t.world->IsLocked();
		t.world->DestroyBody(box);
		// The second request for the same body must not destroy it twice; the two goodbyes counted
		// below are its box and its circle.
		t.world->DestroyBody(box);
		const b2BodyDef def;
		madeInside = t.world->CreateBody(&def);
		shapeInside = box->CreateShape(&extra);
		EXPECT_TRUE(inWorld(t.world, box)) << "destroyed before the step ended";
	};
	t.step();

	EXPECT_EQ(calls, 1) << "a destroyed body is not reported again in its step";
	EXPECT_TRUE(lockedInside);
	EXPECT_EQ(madeInside, nullptr);
	EXPECT_EQ(shapeInside, nullptr);
	EXPECT_TRUE(log.contains("b2World::CreateBody: refused during a step")) << log.text();
	EXPECT_TRUE(log.contains("b2Body::CreateShape: refused during a step")) << log.text();
	EXPECT_FALSE(inWorld(t.world, box));
	// The ground body and the slab are left.
	EXPECT_EQ(t.world->GetBodyCount(), 2);
	EXPECT_EQ(t.goodbyes.shapes.size(), 2u);
	EXPECT_EQ(t.listener.of(RecordingListener::REMOVE).size(), t.listener.of(RecordingListener::ADD).size());
	EXPECT_FALSE(t.world->IsLocked());
	t.step(3);
}

TEST(Destruction, AGoodbyeThatDestroysAnotherBodyHasItDestroyedOnceAfterwards)
{
	PhysicsTestWorld t;
	b2Body* first = t.box(b2Vec2(0.0f, 0.0f), 1.0f, 1.0f, 1.0f);
	b2Body* second = t.box(b2Vec2(10.0f, 0.0f), 1.0f, 1.0f, 1.0f);
	struct ChainGoodbye : GoodbyeRecorder
	{
		void SayGoodbye(b2Shape* shape) override
		{
			GoodbyeRecorder::SayGoodbye(shape);
			// Also runs for the goodbye of the second body's own shape, asking for a body whose
			// destruction is under way. That repeat has to be ignored, which is why two goodbyes
			// are expected and not more.
			world->DestroyBody(next);
		}
		b2World* world = nullptr;
		b2Body* next = nullptr;
	} chain;
	chain.world = t.world;
	chain.next = second;
	t.world->SetDestructionListener(&chain);
	t.world->DestroyBody(first);
	EXPECT_EQ(chain.shapes.size(), 2u);
	EXPECT_FALSE(inWorld(t.world, first));
	EXPECT_FALSE(inWorld(t.world, second));
	EXPECT_EQ(t.world->GetBodyCount(), 1);
}

TEST(Destruction, ACreationWhoseCallbackDestroysTheBodyAnswersNull)
{
	PhysicsTestWorld t;
	b2Body* wall = t.box(b2Vec2(), 1.0f, 1.0f);
	b2Body* mover = t.box(b2Vec2(5.0f, 0.0f), 0.5f, 0.5f, 1.0f);
	t.filter.onCall = [&](b2Shape*, b2Shape*) { t.world->DestroyBody(mover); };
	b2PolygonDef overlapping;
	// Centred 4 to the left of a body at x = 5, the new box spans 0.5 to 1.5 and overlaps the
	// wall, which ends at 1. The filter is therefore asked while CreateShape is still at work, and
	// its callback destroys the mover.
	overlapping.SetAsBox(0.5f, 0.5f, b2Vec2(-4.0f, 0.0f), 0.0f);
	EXPECT_EQ(mover->CreateShape(&overlapping), nullptr);
	EXPECT_EQ(t.world->GetBodyCount(), 2);
	EXPECT_EQ(t.goodbyes.shapes.size(), 2u);

	// The old callback would go on destroying a mover that no longer exists.
	t.filter.onCall = nullptr;
	b2Body* second = t.box(b2Vec2(1.4f, 0.0f), 0.5f, 0.5f, 1.0f);
	t.step();
	ASSERT_FALSE(t.listener.of(RecordingListener::ADD).empty());
	t.listener.onPoint = [&](RecordingListener::EKind kind, const b2ContactPoint*) {
		if (kind == RecordingListener::REMOVE)
			t.world->DestroyBody(second);
	};
	b2RevoluteJointDef pin;
	// A joint that lets its two bodies not collide ends their pair, so the REMOVE callback fires
	// inside CreateJoint. It destroys one of the joint's bodies, and the new joint goes with it.
	pin.Initialize(wall, second, b2Vec2(1.0f, 0.0f));
	EXPECT_EQ(t.world->CreateJoint(&pin), nullptr);
	EXPECT_EQ(t.world->GetJointCount(), 0);
	EXPECT_EQ(t.goodbyes.joints.size(), 1u);
	EXPECT_EQ(t.world->GetBodyCount(), 2);
}

} // namespace
