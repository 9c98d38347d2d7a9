// The classic motion animators against positions worked out by hand, and their attributes.
#include <gtest/gtest.h>

#include <cmath>

#include "lumora/io/CAttributes.h"
#include "lumora/scene/CSceneNodeAnimatorDelete.h"
#include "lumora/scene/CSceneNodeAnimatorFlyCircle.h"
#include "lumora/scene/CSceneNodeAnimatorFlyStraight.h"
#include "lumora/scene/CSceneNodeAnimatorFollowSpline.h"
#include "lumora/scene/CSceneNodeAnimatorRotation.h"
#include "lumora/scene/CSceneNodeAnimatorTexture.h"
#include "lumora_scene/SceneTestSupport.h"

namespace motionanimatortest
{
using lumora::core::quaternion;
using lumora::scene::ISceneNodeAnimator;
using vec3 = lumora::core::vector3d<float>;

//! A free node and a way to drive an animator over it.
struct Driven
{
	Driven() : node(&journal, "node") {}
	// Lets go of animators a test may have attached while journal and node still exist.
	~Driven() { node.removeAnimators(); }
	// Calls the animator directly, without attaching it. The node keeps its position between
	// calls, so an animator that sets nothing returns what the previous call left.
	vec3 at(ISceneNodeAnimator& animator, std::uint32_t timeMs)
	{
		animator.animateNode(&node, timeMs);
		return node.getPosition();
	}
	scenetest::Journal journal;
	scenetest::TestNode node;
};

struct TimedPosition
{
	std::uint32_t time;
	vec3 expected;
};

TEST(FlyStraightAnimator, RunsFromStartToEndOnceOrOverAndOver)
{
	Driven d;
	lumora::scene::CSceneNodeAnimatorFlyStraight once({0, 0, 0}, {100, 0, 0}, 1000, false, 100);
	lumora::scene::CSceneNodeAnimatorFlyStraight looping({0, 0, 0}, {100, 0, 0}, 1000, true, 100);
	// Start 100, way of 1000 ms: at 1099 the share is 999 / 1000, so x = 99.9. From 1100 on the
	// node stays at the end, however late the frame.
	const TimedPosition onceTable[] = {{100, {0, 0, 0}}, {600, {50, 0, 0}}, {1099, {99.9f, 0, 0}}, {1100, {100, 0, 0}},
									   {9000, {100, 0, 0}}};
	for (const TimedPosition& row : onceTable)
		EXPECT_TRUE(d.at(once, row.time).equals(row.expected, 1e-3f)) << row.time;
	// The looping one takes the time modulo the way: at 1100 it is back at 0, and at 3175 it is
	// 3075 mod 1000 = 75 ms in, so x = 7.5.
	const TimedPosition loopTable[] = {{600, {50, 0, 0}}, {1100, {0, 0, 0}}, {1350, {25, 0, 0}}, {3175, {7.5f, 0, 0}}};
	for (const TimedPosition& row : loopTable)
		EXPECT_TRUE(d.at(looping, row.time).equals(row.expected, 1e-3f)) << row.time;
}

TEST(FlyStraightAnimator, AWayWithoutLengthOrTimeHoldsTheNodeStill)
{
	Driven d;
	lumora::scene::CSceneNodeAnimatorFlyStraight standing({5, 6, 7}, {5, 6, 7}, 1000, true, 0);
	EXPECT_EQ(vec3(5, 6, 7), d.at(standing, 400));
	// No time for the way: the node is at the end, not at a position made of NaNs.
	lumora::scene::CSceneNodeAnimatorFlyStraight instant({0, 0, 0}, {10, 0, 0}, 0, true, 0);
	EXPECT_EQ(vec3(10, 0, 0), d.at(instant, 400));
}

TEST(FollowSplineAnimator, TheClosedCurvePassesThroughItsPoints)
{
	Driven d;
	lumora::scene::CSceneNodeAnimatorFollowSpline single(0, {{3, 4, 5}}, 1.0f, 0.5f);
	EXPECT_EQ(vec3(3, 4, 5), d.at(single, 12345));

	const vec3 p0(0, 0, 0), p1(10, 5, 10);
	// In a closed curve of two points, the neighbours on both sides of a point are the same other
	// point. Their difference is zero, and so is each tangent, which makes the half-way value at
	// 450 (0.25 s x 2 = 0.5) the plain mean.
	lumora::scene::CSceneNodeAnimatorFollowSpline pair(200, {p0, p1}, 2.0f, 0.5f);
	EXPECT_EQ(p0, d.at(pair, 200));
	EXPECT_EQ(p1, d.at(pair, 700));  // one point per 500 ms at 2 points per second
	EXPECT_EQ(p0, d.at(pair, 1200)); // n / speed = 1 s later it is back at the first
	// Half-way between the two, the tangents cancel out: the mid point.
	EXPECT_TRUE(d.at(pair, 450).equals((p0 + p1) * 0.5f, 1e-4f));

	lumora::scene::CSceneNodeAnimatorFollowSpline empty(0, {}, 1.0f, 0.5f);
	// Gives the node a known place first, so that an empty curve can be seen to leave it alone.
	d.node.setPosition({1, 1, 1});
	EXPECT_EQ(vec3(1, 1, 1), d.at(empty, 500));
}

TEST(FollowSplineAnimator, EditorAttributesCarryOneEmptyPointMoreAndReadBackWithoutIt)
{
	lumora::scene::CSceneNodeAnimatorFollowSpline spline(0, {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}}, 1.0f, 0.5f);
	lumora::io::SAttributeReadWriteOptions editor;
	editor.Flags = 2;
	lumora::io::CAttributes bag;
	spline.serializeAttributes(&bag, &editor);
	// Two settings besides the points, then three points and the empty one.
	EXPECT_EQ(2 + 4, bag.getAttributeCount());
	// The name ends in a raw byte with the value 4, not the digit 4. Counting starts at 1, so the
	// fourth point sits at index 2 + 3 = 5.
	EXPECT_EQ(std::string("Point\x04"), bag.getAttributeName(5));
	EXPECT_EQ(vec3(0, 0, 0), bag.getVector3d("Point\x04"));

	lumora::scene::CSceneNodeAnimatorFollowSpline read(0, {}, 0.0f, 0.0f);
	// Reading needs the same flag as writing: it tells the reader that the last point is the empty
	// extra and has to be left off.
	read.deserializeAttributes(&bag, &editor);
	ASSERT_EQ(3u, read.getPoints().size());
	EXPECT_EQ(vec3(0, 0, 3), read.getPoints()[2]);

	// Without the flag nothing extra is written and nothing is dropped.
	lumora::io::CAttributes plain;
	spline.serializeAttributes(&plain);
	EXPECT_EQ(2 + 3, plain.getAttributeCount());
}

TEST(FollowSplineAnimator, IndexedNamesStopAt255Entries)
{
	// The number in a point's name is a single byte from 1 to 255, so of 300 points the last 45
	// are not written, and reading gives back 255.
	std::vector<vec3> many(300, vec3(1, 1, 1));
	lumora::scene::CSceneNodeAnimatorFollowSpline spline(0, many, 1.0f, 0.5f);
	lumora::io::CAttributes bag;
	spline.serializeAttributes(&bag);
	EXPECT_EQ(2 + 255, bag.getAttributeCount());
	lumora::scene::CSceneNodeAnimatorFollowSpline read(0, {}, 0.0f, 0.0f);
	read.deserializeAttributes(&bag);
	EXPECT_EQ(255u, read.getPoints().size());
}

TEST(RotationAnimator, AddsTheIncrementOncePerTimeAndStaysAUnitQuaternion)
{
	Driven d;
	// The increment is applied per 10 ms, so 20 ms from the start time 0 make two of them.
	lumora::scene::CSceneNodeAnimatorRotation rotation(0, quaternion(0.1f, 0, 0, 0));
	rotation.animateNode(&d.node, 20);
	// The same time again adds nothing, as no time has passed since the last call.
	rotation.animateNode(&d.node, 20);
	// (0, 0, 0, 1) + 2 x (0.1, 0, 0, 0), renormalized.
	const float length = std::sqrt(0.04f + 1.0f);
	EXPECT_TRUE(d.node.getRotation().equals(quaternion(0.2f / length, 0, 0, 1.0f / length), 1e-6f));

	// 297 more steps. Added up without renormalizing, x alone would reach about 29.9, far from
	// unit length.
	for (std::uint32_t t = 30; t < 3000; t += 10)
		rotation.animateNode(&d.node, t);
	const quaternion q = d.node.getRotation();
	EXPECT_NEAR(1.0f, q.dotProduct(q), 1e-5f);
}

TEST(DeleteAnimator, QueuesItsNodeOnTheFirstFrameAfterItsTimeAndNeverForTheEditor)
{
	scenetest::SceneFixture scene;
	scenetest::TestNode* node = scene.add("doomed");
	// Declared after the scene and so destroyed before it, while the manager it points to still
	// exists. It is driven by hand and not attached to the node.
	lumora::scene::CSceneNodeAnimatorDelete deleter(scene.manager, 1000);
	deleter.animateNode(node, 1000);
	// The animator just queues the node. Clearing the list after each call turns a queued deletion
	// into a child count that can be checked.
	scene.manager->clearDeletionList();
	EXPECT_EQ(1u, scene.manager->getRootSceneNode()->getChildCount());

	scene.manager->getParameters()->addBool("ZID_Editor", true);
	// 1001 is past the deletion time, so the editor parameter alone keeps the node here; the same
	// call removes it once the parameter is false.
	deleter.animateNode(node, 1001);
	scene.manager->clearDeletionList();
	EXPECT_EQ(1u, scene.manager->getRootSceneNode()->getChildCount());

	scene.manager->getParameters()->setAttribute("ZID_Editor", false);
	deleter.animateNode(node, 1001);
	scene.manager->clearDeletionList();
	EXPECT_EQ(0u, scene.manager->getRootSceneNode()->getChildCount());

	// Without a scene manager there is no list to queue in, and the animator must do nothing,
	// though 5000 is well past its time 0.
	lumora::scene::CSceneNodeAnimatorDelete orphan(nullptr, 0);
	scenetest::TestNode* kept = scene.add("kept");
	orphan.animateNode(kept, 5000);
	scene.manager->clearDeletionList();
	EXPECT_EQ(1u, scene.manager->getRootSceneNode()->getChildCount());
}

TEST(FlyCircleAnimator, CirclesTheCentreAndReadsAZeroDirectionAsUp)
{
	Driven d;
	// Direction y: V = y x (50, 0, 0) -> -z, U = y x V -> -x.
	lumora::scene::CSceneNodeAnimatorFlyCircle circle(100, {10, 0, 0}, 5.0f, 0.001f, {0, 1, 0});
	// At its start time the node is at centre + radius x U = 10 - 5 on x.
	EXPECT_TRUE(d.at(circle, 100).equals({5, 0, 0}, 1e-4f));
	// The speed is in radians per millisecond, so a quarter turn takes 1570.8 ms. Rounding to 1571
	// moves the node about 0.001 units, within the tolerance of 1e-2. There V leads: z = -5.
	const float quarter = 3.14159265f / 2.0f / 0.001f;
	EXPECT_TRUE(d.at(circle, 100 + static_cast<std::uint32_t>(quarter + 0.5f)).equals({10, 0, -5}, 1e-2f));

	lumora::io::CAttributes bag;
	circle.serializeAttributes(&bag);
	bag.setAttribute("Direction", vec3(0, 0, 0));
	// Built with another direction and start time on purpose: up and 0 must both come from
	// reading, not from the constructor.
	lumora::scene::CSceneNodeAnimatorFlyCircle read(777, {}, 0.0f, 0.0f, {1, 0, 0});
	read.deserializeAttributes(&bag);
	EXPECT_EQ(vec3(0, 1, 0), read.getDirection());
	EXPECT_EQ(0u, read.getStartTime());
}

TEST(TextureAnimator, WithoutTexturesOrAMaterialTheNodeStaysAsItWas)
{
	Driven d;
	// The end is start + count x time per frame, here 0 + 0 x 100 = 0. With no frames there is
	// also no index to work out.
	lumora::scene::CSceneNodeAnimatorTexture none({}, 100, true, 0);
	none.animateNode(&d.node, 50);
	EXPECT_EQ(0u, none.getEndTime());
	lumora::scene::CSceneNodeAnimatorTexture frames({nullptr, nullptr}, 250, false, 1000);
	// 1000 + 2 x 250.
	EXPECT_EQ(1500u, frames.getEndTime());
	frames.animateNode(&d.node, 1200); // the test node has no material: nothing to set
}

TEST(MotionAnimators, ClonesKeepTheirSettingsAndTimes)
{
	Driven d;
	lumora::scene::CSceneNodeAnimatorFlyStraight straight({0, 0, 0}, {100, 0, 0}, 1000, false, 100);
	lumora::scene::CSceneNodeAnimatorFollowSpline spline(200, {{0, 0, 0}, {10, 5, 10}}, 2.0f, 0.5f);
	lumora::scene::CSceneNodeAnimatorFlyCircle circle(100, {10, 0, 0}, 5.0f, 0.001f, {0, 1, 0});
	// The casts give the braced list one element type, which three different classes would not.
	for (ISceneNodeAnimator* original : {static_cast<ISceneNodeAnimator*>(&straight), static_cast<ISceneNodeAnimator*>(&spline),
										 static_cast<ISceneNodeAnimator*>(&circle)})
	{
		ISceneNodeAnimator* copy = original->createClone();
		ASSERT_NE(nullptr, copy);
		EXPECT_EQ(original->getType(), copy->getType());
		// Both run at the same absolute time on the same node. A clone with a start time of its
		// own would land elsewhere, as each position depends on the time since the start.
		const vec3 fromOriginal = d.at(*original, 650);
		EXPECT_EQ(fromOriginal, d.at(*copy, 650));
		copy->drop();
	}
	lumora::scene::CSceneNodeAnimatorDelete deleter(nullptr, 4321);
	// Cloning has to work without a scene manager too, and keeps the absolute deletion time.
	ISceneNodeAnimator* copy = deleter.createClone();
	EXPECT_EQ(4321u, static_cast<lumora::scene::CSceneNodeAnimatorDelete*>(copy)->getDeleteTime());
	copy->drop();
}

} // namespace motionanimatortest
