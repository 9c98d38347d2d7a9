/*
 * Checks how a character walks, turns, aims, climbs and carries attached nodes, using animated
 * bodies built by a shared rig. Most tests set a few public fields, call one operation and then
 * read back the playing clip, its rate or the heading of the model. A new character faces -y with
 * a heading of 0, and the expected directions and angles build on that. The camera and script
 * managers and the frame time are shared between tests, so tests that touch them reset them.
 * Weapons, targets and physics bodies are locals of a test, and the characters' pointers to them
 * are cleared before the rig is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Game/Camera/CameraManager.h"
#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/CharacterRecords.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Weapon/Weapon.h"
#include "game/characters/CharacterRequestsTestSupport.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ITimelineController.h"
#include "physics/b2Body.h"
#include "physics/b2CircleShape.h"
#include "physics/b2ShapeDef.h"
#include "physics/b2World.h"

namespace charlocomotiontest
{
using charrequests::clipOf;
using charrequests::descriptionOf;
using charrequests::Rig;
using lumora::core::quaternion;
using lumora::core::vector3df;

constexpr float kPi = 3.14159265f;

//! The heading of a rotation about z, radians.
float headingOf(const quaternion& q)
{
	// For a rotation about z alone, Z is the sine and W the cosine of half the angle, so Z = 1
	// with W near 0 gives pi. The result can reach two pi either way and a half turn may come out
	// with either sign, which is why some checks take the absolute value.
	return 2.0f * std::atan2(q.Z, q.W);
}

class CharacterLocomotionTest : public ::testing::Test
{
protected:
	// The references point into the rig's first body, so rig has to be declared, and thereby
	// constructed, before them. Bodies are held through pointers, and tests go on using these
	// references after adding more.
	CharacterLocomotionTest() : character(rig.add().character), anim(character.animation) {}
	~CharacterLocomotionTest() override
	{
		// Weapons are locals of the test body and are already gone when the fixture is destroyed.
		// The pointers are cleared here, before the rig destroys the characters that hold them.
		for (auto& body : rig.bodies)
			body->character.weapon = nullptr;
	}

	//! Puts the character's model at a place, its heading kept.
	static void place(Character& who, const vector3df& at)
	{
		who.getSceneNode()->setPosition(at);
		// The absolute position is refreshed at once, so code that reads it sees the new place
		// without waiting for a scene update.
		who.getSceneNode()->updateAbsolutePosition(false);
	}

	Rig rig;
	Character& character;
	CharacterAnimation& anim;
};

TEST_F(CharacterLocomotionTest, TheSpeedFactorPicksTheClipAndItsRate)
{
	// The expected rates follow two lines: 0.3 + 2.2 * X up to and including 0.5, and 0.75 + 0.25
	// * X above it. So 0.25 gives 0.85, 0.5 gives 1.4 and 0.51 gives 0.8775. Swimming changes the
	// clip but keeps the rates, and a factor of zero or less gives the standing clip at rate 1.
	struct SCase
	{
		float X;
		bool Armed, Swimming;
		int Id;
		float Rate;
	};
	const SCase cases[] = {
		{0.5f, true, false, 164, 1.4f},    {0.51f, true, false, 123, 0.8775f}, {0.0f, false, false, 83, 1.0f},
		{1.0f, false, false, 3, 1.0f},     {0.25f, false, false, 5, 0.85f},    {0.5f, false, false, 5, 1.4f},
		{-0.2f, true, false, 83, 1.0f},    {0.0f, false, true, 134, 1.0f},     {0.3f, false, true, 133, 0.96f},
		{0.9f, true, true, 133, 0.975f},
	};
	for (const SCase& c : cases)
	{
		// A new character per case keeps a clip left by the previous case from satisfying the
		// check.
		Character& who = rig.add().character;
		who.swimming = c.Swimming;
		// Swimming and walking both drop the alternative run.
		who.runVariant = c.Swimming || c.X <= 0.5f ? 1 : 0;
		const float rate = who.playLocomotion(c.X, c.Armed);
		EXPECT_NEAR(rate, c.Rate, 1e-5f) << c.X;
		EXPECT_EQ(who.animation.base.animationId, c.Id) << c.X << (c.Swimming ? " swimming" : "");
		EXPECT_NEAR(who.animation.base.speed, c.Rate, 1e-5f) << c.X;
		EXPECT_TRUE(who.animation.isPlaying(c.Id)) << "no stop clip replaces a new one";
		// Only these cases start with runVariant at 1, so a 0 here means the call dropped it. The
		// fast cases on land start at 0, because a set runVariant leads to the alternative run
		// tested next.
		if (c.Swimming || c.X <= 0.5f)
		{
			EXPECT_EQ(who.runVariant, 0);
		}
	}
}

TEST_F(CharacterLocomotionTest, TheAlternativeRunPointsItsSlotAtTheWeaponsRun)
{
	Weapon rifle;
	rifle.setTwoHanded(true);
	for (bool twoHanded : {false, true})
	{
		Character& who = rig.add().character;
		who.weapon = twoHanded ? &rifle : nullptr;
		who.runVariant = 1;
		who.reloadPending = 1;
		// The rate is that of the ordinary run: 0.75 + 0.25 * 0.8 = 0.95.
		EXPECT_NEAR(who.playLocomotion(0.8f, true), 0.95f, 1e-5f);
		// The requested id stays 131 for both weapons. What changes is the character's own table,
		// whose slot 131 is pointed at the description of 132 for a two-handed weapon, so
		// isPlaying(131) holds while the clip is that of 132.
		EXPECT_EQ(who.animation.table.entries[131], descriptionOf(twoHanded ? 132 : 131));
		EXPECT_TRUE(who.animation.isPlaying(131));
		EXPECT_EQ(who.animation.base.clip, clipOf(twoHanded ? 132 : 131));
		EXPECT_EQ(who.reloadPending, 0);
		EXPECT_EQ(who.runVariant, 1);
	}
}

TEST_F(CharacterLocomotionTest, TheStopClipFollowsTheLocomotion)
{
	struct SCase
	{
		int After, Stop;
	};
	// The armed walk 164 and the unarmed walk 5 have stop clips of their own, the runs 3 and 123
	// share 125, and standing and swimming both end in 91.
	const SCase cases[] = {{164, 169}, {3, 125}, {123, 125}, {5, 6}, {83, 91}, {133, 91}};
	for (const SCase& c : cases)
	{
		Character& who = rig.add().character;
		ASSERT_TRUE(who.playAnimation(c.After, 1.0f, 0, 6, 0));
		who.playStopAnimation();
		EXPECT_EQ(who.animation.base.animationId, c.Stop) << "after " << c.After;
		EXPECT_EQ(who.animation.base.blend, AnimationRequest::kDefaultBlendMs);
	}

	// Nothing over a primary clip, nor while an unfinished upper clip plays.
	ASSERT_TRUE(character.playAnimation(110, 1.0f, 0, 6, 0));
	character.playStopAnimation();
	EXPECT_TRUE(anim.isPlaying(110));
	Character& reloading = rig.add().character;
	ASSERT_TRUE(reloading.playAnimation(5, 1.0f, 0, 6, 0));
	// The upper clip 122 plays beside the walk 5 and does not replace it, which is why 5 is still
	// expected after the stop request.
	ASSERT_TRUE(reloading.playAnimation(122, 1.0f, 0, 6, 0));
	reloading.playStopAnimation();
	EXPECT_TRUE(reloading.animation.isPlaying(5));
	// ... unless the character moves in a cinematic; an upper reload still holds it.
	reloading.flags |= 0x1;
	ScriptManager::getInstance()->inCinematic = true;
	// The same unfinished upper clip no longer holds the walk back: with the moving bit 0x1 set
	// during a cinematic, the stop clip 6 replaces 5.
	reloading.playStopAnimation();
	EXPECT_TRUE(reloading.animation.isPlaying(6));
	Character& cinematic = rig.add().character;
	cinematic.flags |= 0x1;
	ASSERT_TRUE(cinematic.playAnimation(5, 1.0f, 0, 6, 0));
	// Clip 121 is the upper reload, which keeps the walk going even under the cinematic conditions
	// that let 122 be passed over.
	ASSERT_TRUE(cinematic.playAnimation(121, 1.0f, 0, 6, 0));
	cinematic.playStopAnimation();
	EXPECT_TRUE(cinematic.animation.isPlaying(5));
	// The script manager is shared, so a cinematic left on would change how later tests stop.
	ScriptManager::getInstance()->inCinematic = false;
}

TEST_F(CharacterLocomotionTest, TheIdleIsEnsuredUnlessSeated)
{
	ASSERT_TRUE(character.playAnimation(5, 1.0f, 0, 6, 0));
	// A seated character must keep its clip. The same call after standing up replaces the walk
	// with the standing clip 83.
	character.seated = 1;
	character.ensureIdleAnimation();
	EXPECT_TRUE(anim.isPlaying(5));
	character.seated = 0;
	character.ensureIdleAnimation();
	EXPECT_TRUE(anim.isPlaying(83));
	character.playIdleLocomotion();
	EXPECT_TRUE(anim.isPlaying(83));
}

TEST_F(CharacterLocomotionTest, TurningTowardsAPointFacesIt)
{
	// Exactly behind: the half turn about z.
	character.turnTowards({0.0f, 100.0f, 0.0f}, false);
	const quaternion behind = character.getRotation();
	// W is the single-precision cosine of half of pi, which is a tiny negative number and not
	// exactly 0.
	EXPECT_EQ(behind, quaternion(0.0f, 0.0f, 1.0f, -4.371139e-8f));

	// The second point has a height of 50, which must not tilt the character: the expected
	// direction drops Z before normalising. For (30, 40) it is (0.6, 0.8).
	const vector3df points[] = {{100, 0, 0}, {-100, 0, 50}, {0, -40, 0}, {30, 40, 0}, {-3, -4, 0}};
	for (const vector3df& p : points)
	{
		character.turnTowards(p, false);
		const vector3df facing = character.getDirection();
		const vector3df expected = vector3df(p.X, p.Y, 0.0f).normalize();
		EXPECT_NEAR(facing.X, expected.X, 1e-5f) << p.X << "," << p.Y;
		EXPECT_NEAR(facing.Y, expected.Y, 1e-5f) << p.X << "," << p.Y;
		// The dot product of a quaternion with itself is its squared length, so repeated turns
		// must leave it a unit rotation.
		EXPECT_NEAR(character.getRotation().dotProduct(character.getRotation()), 1.0f, 1e-6f);
	}
}

TEST_F(CharacterLocomotionTest, TurningTowardsItsOwnPlaceOrWithoutARequestKeepsTheHeading)
{
	place(character, {500.0f, 200.0f, 0.0f});
	character.turnTowards({600.0f, 300.0f, 0.0f}, false);
	const quaternion heading = character.getRotation();

	// Only the height differs from the character's own place, so the flat direction has zero
	// length and gives no heading.
	character.turnTowards({500.0f, 200.0f, 80.0f}, false);
	EXPECT_EQ(character.getRotation(), heading) << "no direction to turn to";

	// With the second argument true the turn depends on aimOutOfRange, which is the pending
	// request; while it is 0 the point is ignored.
	character.turnTowards({0.0f, 0.0f, 0.0f}, true);
	EXPECT_EQ(character.getRotation(), heading) << "no pending turn request";

	character.aimOutOfRange = 1;
	character.turnTowards({0.0f, 200.0f, 0.0f}, true);
	// From (500, 200) the point (0, 200) lies straight along -x.
	EXPECT_NEAR(character.getDirection().X, -1.0f, 1e-5f);
	EXPECT_EQ(character.aimOutOfRange, 0) << "the request is honoured once";
}

TEST_F(CharacterLocomotionTest, BrokenNumbersLeaveTheHeading)
{
	CameraManager::destroyInstance();
	place(character, {0.0f, 1000.0f, 0.0f});
	// The character is first turned to +x, so falling back to an unrotated heading would be
	// noticed as well as a NaN.
	character.turnTowards({300.0f, 1000.0f, 0.0f}, false);
	const quaternion heading = character.getRotation();
	const float nan = std::nanf("");
	character.turnTowards({nan, 0.0f, 0.0f}, false);
	vector3df broken(nan, 1.0f, 0.0f);
	EXPECT_FALSE(character.turnStepTowards(broken));
	EXPECT_FALSE(character.turnByDegrees(broken, nan));
	character.rotateModelBy(std::numeric_limits<float>::infinity());
	// computeStickRotation writes its result to q, so for a NaN angle it has to hand back the
	// current rotation and not leave q at its default.
	quaternion q;
	character.computeStickRotation(q, nan);
	EXPECT_EQ(q, heading);
	// A locked target sends the calculation through the clamped aiming turn, which must stop a NaN
	// too.
	character.targetLocked = 1;
	character.computeStickRotation(q, nan);
	EXPECT_EQ(q, heading) << "aiming too";
	EXPECT_EQ(character.getRotation(), heading);
	CameraManager::destroyInstance();
}

TEST_F(CharacterLocomotionTest, FacingAgainstANormalTurnsIntoItAndMarksTheBump)
{
	vector3df normal(1.0f, 0.0f, 0.0f);
	character.faceAgainst(normal);
	EXPECT_NEAR(character.getDirection().X, -1.0f, 1e-5f);
	EXPECT_EQ(character.bumped, 1);
}

TEST_F(CharacterLocomotionTest, AStepTurnsBySeventyDegreesTimesTheSideComponent)
{
	// The length of 5 must not enlarge the turn. The vector is normalised first, its side
	// component becomes 1, and the turn is 70 * 1 degrees, negative towards this side.
	vector3df side = character.getSideVector() * 5.0f;
	EXPECT_FALSE(character.turnStepTowards(side));
	EXPECT_NEAR(side.getLength(), 1.0f, 1e-6f) << "normalised in place";
	EXPECT_NEAR(headingOf(character.getRotation()), -70.0f * kPi / 180.0f, 1e-5f);

	const quaternion before = character.getRotation();
	// A vector straight ahead has no side component, so nothing turns and the call returns true.
	vector3df ahead = character.getDirection();
	EXPECT_TRUE(character.turnStepTowards(ahead));
	EXPECT_NEAR(headingOf(character.getRotation()), headingOf(before), 1e-6f);

	// turnByDegrees turns by the sign of the side component and reports facing away.
	Character& other = rig.add().character;
	vector3df away = -other.getDirection();
	// The angle of 0 leaves the heading alone, so this checks only the return value.
	EXPECT_TRUE(other.turnByDegrees(away, 0.0f));
	vector3df left = other.getSideVector();
	EXPECT_FALSE(other.turnByDegrees(left, 30.0f));
	// Only the sign of the side component counts here, so the turn is the full 30 degrees given.
	EXPECT_NEAR(headingOf(other.getRotation()), -30.0f * kPi / 180.0f, 1e-5f);
}

TEST_F(CharacterLocomotionTest, TheStickTurnIsClampedWhileAiming)
{
	// No camera: it sits at the origin; the character a little way along +y, facing -y. The stick
	// points away from the camera, +y: a half turn, held to 0.1 while aiming.
	CameraManager::destroyInstance();
	struct SCase
	{
		bool Locked;
		float Turn;
	};
	for (const SCase c : {SCase{false, kPi}, SCase{true, 0.1f}})
	{
		Character& who = rig.add().character;
		place(who, {0.0f, 1000.0f, 0.0f});
		who.targetLocked = c.Locked;
		EXPECT_EQ(who.isAiming(), c.Locked);
		quaternion q;
		who.computeStickRotation(q, 0.0f);
		// A half turn: either way round.
		EXPECT_NEAR(std::fabs(headingOf(q)), c.Turn, 1e-5f) << (c.Locked ? "aiming" : "free");
		// computeStickRotation only fills q; applying the rotation is left to its caller.
		EXPECT_NEAR(headingOf(who.getRotation()), 0.0f, 1e-6f) << "the result only";
	}
	// In cover nobody aims.
	Character& covered = rig.add().character;
	// The lock alone would make the character aim, as the loop above shows; being in cover
	// overrides it.
	covered.targetLocked = 1;
	covered.coverState = Character::kInCover;
	EXPECT_FALSE(covered.isAiming());
	CameraManager::destroyInstance();
}

TEST_F(CharacterLocomotionTest, TheStickMovesTurnsAndStops)
{
	CameraManager::destroyInstance();
	place(character, {0.0f, 1000.0f, 0.0f});
	// The return value is the clip rate from playLocomotion: 0.3 + 2.2 * 0.5 = 1.4. Bit 0x1 of
	// flags marks the character as moving.
	EXPECT_NEAR(character.moveByStick(0.0f, 0.5f), 1.4f, 1e-5f);
	EXPECT_EQ(character.flags & 0x1u, 0x1u);
	EXPECT_TRUE(anim.isPlaying(164)) << "facing forward plays the armed walk";
	EXPECT_NEAR(std::fabs(headingOf(character.getRotation())), kPi, 1e-5f) << "turned away from the camera";

	EXPECT_NEAR(character.moveByStick(0.0f, 0.0f), 1.0f, 1e-5f);
	EXPECT_EQ(character.flags & 0x1u, 0u);
	EXPECT_TRUE(anim.isPlaying(83));

	// A bumped character does not walk on; it only stops.
	character.bumped = 1;
	character.facingForward = 0;
	character.flags |= 0x1;
	// While bumped the call returns 0 and no walk clip starts, although the push of 0.7 would be
	// enough for a run.
	EXPECT_EQ(character.moveByStick(0.0f, 0.7f), 0.0f);
	EXPECT_TRUE(anim.isPlaying(83));
	// Letting go still returns 0 while bumped, where the free character above got 1.0, but it
	// clears the moving bit and sets the facing forward again.
	EXPECT_EQ(character.moveByStick(0.0f, 0.0f), 0.0f);
	EXPECT_EQ(character.flags & 0x1u, 0u);
	EXPECT_EQ(character.facingForward, 1);
	CameraManager::destroyInstance();
}

TEST_F(CharacterLocomotionTest, AimingWithTheFifteenTheStickFlipsTheFacingWhenItSwingsRound)
{
	CameraManager::destroyInstance();
	Weapon weapon;
	// The facing flip checked here needs this weapon type together with the locked target.
	weapon.setType(15);
	character.weapon = &weapon;
	character.targetLocked = 1;
	place(character, {0.0f, 1000.0f, 0.0f});

	// The first push is stored and turns (by at most 0.1 while aiming).
	character.moveByStick(0.0f, 0.5f);
	EXPECT_EQ(character.prevStickMagnitude, 0.5f);
	EXPECT_NEAR(std::fabs(headingOf(character.getRotation())), 0.1f, 1e-5f);
	// The heading is kept to tell the next two pushes apart: the one that flips the facing must
	// leave it as it is, and the repeated one must change it.
	const quaternion turned = character.getRotation();

	// Pulled back with a smaller push: the facing flips, nothing turns.
	character.moveByStick(3.0f, 0.4f);
	EXPECT_EQ(character.facingForward, 0);
	// The flip stores the new push as well. The repeat below is therefore equal to the stored 0.4
	// and no longer smaller, so it turns the character and does not flip the facing again.
	EXPECT_EQ(character.prevStickMagnitude, 0.4f);
	EXPECT_EQ(character.getRotation(), turned);
	EXPECT_TRUE(anim.isPlaying(5)) << "walking backwards plays the unarmed walk";

	// Held there, it is stored again and turns; the facing stays flipped.
	character.moveByStick(3.0f, 0.4f);
	EXPECT_EQ(character.facingForward, 0);
	EXPECT_EQ(character.facingAtStick, 0);
	EXPECT_EQ(character.stickWasForward, 0);
	EXPECT_NE(character.getRotation(), turned);

	// Let go: moving ends and the facing is forward again.
	character.moveByStick(0.0f, 0.0f);
	EXPECT_EQ(character.facingForward, 1);
	EXPECT_EQ(character.flags & 0x1u, 0u);
	CameraManager::destroyInstance();
}

TEST_F(CharacterLocomotionTest, TheScriptedTurnWaitsForADirectionAndFacesIt)
{
	// Without a face direction the request is dropped as a whole: no clip starts and nothing is
	// left pending, so setFaceDirection has to come first.
	character.startScriptedAnimation141(0.5f);
	EXPECT_EQ(character.facePending, 0u) << "no direction yet";
	EXPECT_EQ(anim.base.clip, AnimationRequest::kNoClip);

	character.setFaceDirection({1.0f, 0.0f, 0.0f});
	character.startScriptedAnimation141(0.5f);
	EXPECT_EQ(character.facePending, 1u);
	EXPECT_EQ(character.faceFactor, 0.5f);
	EXPECT_TRUE(anim.isPlaying(141));

	// Passing true turns the model and uses up the request: both facePending and the direction are
	// cleared.
	character.faceMoveDirection(true);
	EXPECT_NEAR(character.getDirection().X, 1.0f, 1e-5f);
	EXPECT_EQ(character.facePending, 0u);
	EXPECT_EQ(character.faceDirection, vector3df(0.0f, 0.0f, 0.0f));

	const quaternion kept = character.getRotation();
	character.setFaceDirection({0.0f, 1.0f, 0.0f});
	// Passing false throws the stored direction away without turning, so it cannot take effect
	// later.
	character.faceMoveDirection(false);
	EXPECT_EQ(character.getRotation(), kept);
	EXPECT_EQ(character.faceDirection, vector3df(0.0f, 0.0f, 0.0f));
}

TEST_F(CharacterLocomotionTest, TheSpeedValueFollowsTheBodyWithAOnePercentStep)
{
	physics::b2AABB bounds;
	bounds.lowerBound = physics::b2Vec2(-100.0f, -100.0f);
	bounds.upperBound = physics::b2Vec2(100.0f, 100.0f);
	// There is no gravity, sleeping is off and the world is never stepped, so the disc keeps the
	// velocity set below.
	physics::b2World world(bounds, physics::b2Vec2(0.0f, 0.0f), false);
	physics::b2BodyDef def;
	physics::b2Body* disc = world.CreateBody(&def);
	physics::b2CircleDef circle;
	circle.radius = 0.3f;
	circle.density = 1.0f;
	disc->CreateShape(&circle);
	// In Box2D a body without mass is static; the circle's density gives this one its mass.
	disc->SetMassFromShapes();
	// The components 3 and 4 make a speed of 5, and 5 * 3.6 = 18 is the value the character
	// approaches.
	disc->SetLinearVelocity(physics::b2Vec2(3.0f, 4.0f));
	character.body = disc;

	// 5 physics units a second are 18 in the speed value's units.
	for (int frame = 0; frame < 100; ++frame)
		character.updateSpeedValue();
	// Each call closes one percent of the remaining gap. After 100 calls 0.99^100, about 0.366, of
	// it is left, so the value has reached about 0.634 of 18, or 11.4.
	EXPECT_NEAR(character.speedValue / 18.0f, 1.0f - std::pow(0.99f, 100.0f), 1e-4f);
	EXPECT_GT(character.speedValue / 18.0f, 0.63f);
	EXPECT_LT(character.speedValue / 18.0f, 0.64f);
	// The disc belongs to the local world, which is gone before the fixture destroys the
	// character.
	character.body = nullptr;
}

TEST_F(CharacterLocomotionTest, ClimbsTurnsAndTheLookDirection)
{
	// A climb turns into the obstacle and tells a high one from a low one by its top.
	place(character, {0.0f, 0.0f, 100.0f});
	struct SCase
	{
		float Top;
		bool High;
	};
	// The character stands at height 100, so the limit lies 60 above it and counts as high: 160 is
	// a high climb and 159 a low one.
	for (const SCase c : {SCase{160.0f, true}, SCase{159.0f, false}})
	{
		Character& who = rig.add().character;
		place(who, {0.0f, 0.0f, 100.0f});
		SObstacle obstacle;
		obstacle.top = c.Top;
		vector3df normal(0.0f, -1.0f, 0.0f);
		who.startClimb(&obstacle, normal);
		EXPECT_EQ(who.climbing, 1);
		EXPECT_EQ(who.climbHigh, c.High ? 1 : 0) << c.Top;
		EXPECT_EQ(who.climbLow, c.High ? 0 : 1) << c.Top;
		EXPECT_NEAR(who.getDirection().Y, 1.0f, 1e-5f) << "facing against the normal";
	}

	// The model and its root bone turn together; a height offset raises the model.
	character.rotateModelBy(90.0f);
	EXPECT_NEAR(headingOf(character.getRotation()), kPi / 2.0f, 1e-5f);
	EXPECT_NEAR(headingOf(character.animation.rootBone->getRotation()), kPi / 2.0f, 1e-5f);
	character.offsetModelHeight(25.0f);
	// The offset adds to the current height: 100 + 25 = 125.
	EXPECT_FLOAT_EQ(character.getSceneNode()->getAbsolutePosition().Z, 125.0f);

	// Locked on a target the look direction points from it; otherwise it leans against the
	// facing by the rate over the last frame.
	LevelObject target;
	character.targetLocked = 1;
	character.target = &target;
	character.updateAimPoint(1.0f);
	// The character is at (0, 0, 125) and the target at the origin, so the normalised direction
	// from target to character is +z.
	EXPECT_NEAR(character.aimPoint.Z, 1.0f, 1e-6f) << "the target stands at the origin, below";
	character.target = nullptr;
	character.aimPoint = {1.0f, 0.0f, 0.0f};
	// 500 ms at a rate of 2 per second gives a weight of 1, so the expected value subtracts one
	// whole facing vector before normalising.
	Character::frameDeltaMs = 500;
	character.updateAimPoint(2.0f);
	const vector3df f = character.getDirection();
	const vector3df expected = (vector3df(1.0f, 0.0f, 0.0f) - f).normalize();
	EXPECT_NEAR(character.aimPoint.X, expected.X, 1e-5f);
	EXPECT_NEAR(character.aimPoint.Y, expected.Y, 1e-5f);
	// The frame time is static and shared by all characters, so it goes back to 0 for later tests.
	Character::frameDeltaMs = 0;
	character.targetLocked = 0;
}

TEST_F(CharacterLocomotionTest, AnEffectTimelineHoldsAtAnEndOrPlaysOnceAndRewinds)
{
	Rig::SBody& effect = rig.add();
	lumora::scene::ISceneNode* node = effect.root->getSceneNodeFromUID("tip");
	// The node has not been given its animator yet, and the next call passes no node; both must
	// simply do nothing.
	character.setNodeTimeline(node, true, false);
	character.setNodeTimeline(nullptr, true, false);

	auto* animator = new MaskedSceneNodeAnimatorSet(rig.set->getSet());
	node->addAnimator(animator);
	// The node keeps its own reference to the animator, so the timeline fetched next stays valid
	// after this drop.
	animator->drop();
	lumora::scene::ITimelineController* timeline = animator->getTimelineCtrl();
	ASSERT_NE(timeline, nullptr);
	timeline->setClip(clipOf(147));
	const int start = timeline->getCurrentClipStart();
	const int end = timeline->getCurrentClipEnd();

	// With the second argument true the timeline is held at speed 0, and the third chooses the
	// place: false the end of the clip, true its start.
	character.setNodeTimeline(node, true, false);
	EXPECT_EQ(timeline->getCurrentTime(), end);
	EXPECT_EQ(timeline->getSpeed(), 0.0f);
	character.setNodeTimeline(node, true, true);
	EXPECT_EQ(timeline->getCurrentTime(), start);

	character.setNodeTimeline(node, false, false);
	EXPECT_EQ(timeline->getCurrentTime(), start);
	EXPECT_EQ(timeline->getSpeed(), 1.0f);
	// Updates take absolute times, and play is measured from the first one. The second update is
	// then halfway through the clip and the third 50 past its end.
	timeline->update(10000);
	timeline->update(10000 + (end - start) / 2);
	EXPECT_GT(timeline->getCurrentTime(), start) << "it plays";
	timeline->update(10000 + (end - start) + 50);
	EXPECT_EQ(timeline->getCurrentTime(), start) << "at its end it goes back to its start";
	EXPECT_EQ(timeline->getSpeed(), 0.0f) << "and stops";
}

TEST_F(CharacterLocomotionTest, AttachedNodesHangUnderTheCharactersBones)
{
	Rig::SBody& prop = rig.add();
	lumora::scene::ISceneNode* tip = prop.root->getSceneNodeFromUID("tip");
	lumora::scene::ISceneNode* head = character.getSceneNode()->getSceneNodeFromUID("head");
	ASSERT_NE(tip, nullptr);
	ASSERT_NE(head, nullptr);

	// A record whose bone cannot be found must change nothing: no attachment is stored and the
	// node keeps its parent.
	SAttachmentRecord missing{"tip", "no such bone", prop.root};
	character.attachNodeTo(&missing);
	EXPECT_EQ(character.attachment, nullptr);
	EXPECT_EQ(tip->getParent(), prop.root->getSceneNodeFromUID("head"));

	// The character stores the address of the record and not a copy, so the record has to stay
	// alive until the node is detached.
	SAttachmentRecord record{"tip", "head", prop.root};
	character.attachNodeTo(&record);
	EXPECT_EQ(character.attachment, &record);
	EXPECT_EQ(tip->getParent(), head);
	EXPECT_TRUE(tip->getRelativeTransformation().isIdentity());
	character.detachAttachedNode();
	EXPECT_EQ(character.attachment, nullptr);
	// Detaching hangs the node under the root of the record's model, not under the bone it was
	// taken from.
	EXPECT_EQ(tip->getParent(), prop.root) << "back to the record's model";

	// The driver's model under a vehicle's node, turned half round.
	lumora::scene::ISceneNode* spine = prop.root->getSceneNodeFromUID("spine");
	// The first argument is the parent and the second the child; a null child is ignored.
	character.attachNode(head, nullptr);
	character.attachNode(head, spine);
	EXPECT_EQ(spine->getParent(), head);
	const lumora::core::matrix4& m = spine->getRelativeTransformation();
	// A half turn about z negates the x and y axes and keeps z, hence -1, -1 and 1 on the
	// diagonal.
	EXPECT_EQ(m[0], -1.0f);
	EXPECT_EQ(m[5], -1.0f);
	EXPECT_EQ(m[10], 1.0f);
	EXPECT_EQ(m[15], 1.0f);
	// The spine goes back into its own model's tree, so no node of the prop hangs under the
	// character when the rig is destroyed.
	prop.root->getSceneNodeFromUID("hips")->addChild(spine);
}

} // namespace charlocomotiontest
