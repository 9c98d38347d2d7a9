/*
 * Counts how often the world asks its contact filter about a pair, and when. The answer is kept
 * for as long as the pair lasts, so a new question comes when the boxes meet afresh, when a shape
 * is refiltered, when a body turns dynamic again or when a joint that kept two bodies from
 * colliding is destroyed. Several of these take effect inside the call itself, without waiting for
 * a step.
 */
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"

using namespace physics;

namespace
{

// A dynamic 1 x 1 box beside a static 2 x 2 box; the gap is between their own boxes.
struct FilterScene
{
	FilterScene()
	{
		wall = t.box(b2Vec2(0.0f, 0.0f), 1.0f, 1.0f);
		mover = t.box(b2Vec2(1.5f + kGap, 0.0f), 0.5f, 0.5f, 1.0f);
	}

	// Puts the mover's centre at 1.55 and its left face at 1.05, against the wall's face at 1.
	static constexpr float kGap = 0.05f;
	PhysicsTestWorld t;
	b2Body* wall;
	b2Body* mover;
};

struct FilterStep
{
	const char* what;
	std::function<void(FilterScene&)> action;
	// The calls this row adds, not the running total.
	int newCalls;
};

// Each row acts on the scene as the rows before left it, then counts the filter calls it caused.
TEST(FilterTiming, TheFilterIsAskedWhenOwnBoxesMeetAndAfterEachRefilterOrSwitch)
{
	// 3.6 units/s, or 0.06 per step: one step closes the 0.05 gap and leaves an overlap of 0.01.
	const float speed = 1.2f * FilterScene::kGap * 60.0f; // a little more than one gap per step
	const FilterStep steps[] = {
		{"0.05 apart for 10 steps", [](FilterScene& s) { s.t.step(10); }, 0},
		{"closing by 0.05 meets", [=](FilterScene& s) { s.mover->SetLinearVelocity(b2Vec2(-speed, 0.0f)); s.t.step(); }, 1},
		{"60 steps pushed into contact",
		 [](FilterScene& s) {
			 for (int i = 0; i < 60; ++i)
			 {
				 s.mover->ApplyForce(b2Vec2(-5.0f, 0.0f), s.mover->GetWorldCenter());
				 s.t.step();
			 }
		 },
		 0},
		{"refilter of the mover", [](FilterScene& s) { s.t.world->Refilter(s.mover->GetShapeList()); }, 1},
		{"refilter of the wall", [](FilterScene& s) { s.t.world->Refilter(s.wall->GetShapeList()); }, 1},
		{"turned static: two static bodies",
		 [](FilterScene& s) {
			 // Zero mass makes the mover static, and two static bodies form no pair. That is why
			 // turning it dynamic in the next row asks the filter again.
			 const b2MassData none = {0.0f, b2Vec2(), 0.0f};
			 s.mover->SetMass(&none);
			 s.t.step(5);
		 },
		 0},
		{"turned dynamic again", [](FilterScene& s) { s.mover->SetMassFromShapes(); }, 1},
		{"apart by 0.05 for one step",
		 [=](FilterScene& s) {
			 // At 1.5 the faces just touch, and one step outwards takes the mover to 1.56. The
			 // next row comes back at twice the speed, 0.12 per step, to 1.44: at the single speed
			 // it would only touch again.
			 s.mover->SetXForm(b2Vec2(1.5f, 0.0f), 0.0f);
			 s.mover->SetLinearVelocity(b2Vec2(speed, 0.0f));
			 s.t.step();
		 },
		 0},
		{"met again", [=](FilterScene& s) { s.mover->SetLinearVelocity(b2Vec2(-2.0f * speed, 0.0f)); s.t.step(); }, 1},
	};

	FilterScene scene;
	EXPECT_EQ(scene.t.filter.calls, 0) << "the boxes are apart when made";
	for (const FilterStep& row : steps)
	{
		const int before = scene.t.filter.calls;
		row.action(scene);
		EXPECT_EQ(scene.t.filter.calls - before, row.newCalls) << row.what;
	}
}

TEST(FilterTiming, ARefilterTakesEffectBeforeTheNextStepUsesThePair)
{
	FilterScene s;
	s.mover->SetXForm(b2Vec2(1.49f, 0.0f), 0.0f);
	s.t.step();
	ASSERT_EQ(s.t.listener.of(RecordingListener::ADD).size(), 2u);

	// The pair is refused from now on: its points go at once and the next step no longer pushes.
	s.t.filter.useDefault = false;
	s.t.filter.answer = false;
	// Changing the filter's answer does nothing to a pair already accepted; the refilter makes the
	// world ask again.
	s.t.world->Refilter(s.mover->GetShapeList());
	EXPECT_EQ(s.t.listener.of(RecordingListener::REMOVE).size(), 2u);
	s.mover->SetLinearVelocity(b2Vec2(-1.0f, 0.0f));
	// One second at 1 unit/s carries the mover from about 1.49 to about 0.49, where the wall would
	// have stopped it had the pair still counted.
	s.t.step(60);
	EXPECT_LT(s.mover->GetPosition().x, 1.0f);
	EXPECT_EQ(s.t.listener.of(RecordingListener::ADD).size(), 2u);
}

TEST(FilterTiming, TwoStaticBodiesAreNeverFiltered)
{
	PhysicsTestWorld t;
	t.box(b2Vec2(0.0f, 0.0f), 1.0f, 1.0f);
	t.box(b2Vec2(0.5f, 0.0f), 1.0f, 1.0f);
	t.step(10);
	EXPECT_EQ(t.filter.calls, 0);
	EXPECT_EQ(t.world->GetPairCount(), 0);
}

TEST(FilterTiming, AJointWithoutCollisionEndsThePairAndItsDestructionPairsAgain)
{
	FilterScene s;
	s.mover->SetXForm(b2Vec2(1.49f, 0.0f), 0.0f);
	// The move alone made the pair and asked the filter, before any step.
	ASSERT_EQ(s.t.filter.calls, 1);
	b2RevoluteJointDef def;
	def.Initialize(s.wall, s.mover, b2Vec2(1.0f, 0.0f));
	b2Joint* joint = s.t.world->CreateJoint(&def);
	ASSERT_NE(joint, nullptr);
	EXPECT_EQ(s.t.world->GetPairCount(), 0);
	s.t.step(3);
	EXPECT_EQ(s.t.filter.calls, 1);
	// The boxes still overlap, so the pair comes back, and the filter is asked, within this call.
	s.t.world->DestroyJoint(joint);
	EXPECT_EQ(s.t.filter.calls, 2);
}

} // namespace
