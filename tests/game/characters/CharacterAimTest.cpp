// The aim update: the turn-around when the target lies behind, and what it hands to the aim blend.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Game/Camera/CameraManager.h"
#include "Game/Vehicles/Car.h"
#include "Game/Vehicles/WheelRecord.h"
#include "Game/Weapon/Weapon.h"
#include "game/characters/WeaponUseRig.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/ISceneNode.h"

namespace characteraimtest
{
using lumora::core::vector3df;
using weaponuserig::Rig;

constexpr float kDegreesToRadians = 0.017453292f;

//! The smallest angle between two headings, degrees.
float turned(float from, float to)
{
	// Folds the difference into 0 to 360, then mirrors the upper half, so the result lies between
	// 0 and 180. From 350 to 10 the difference is 340, which gives 20.
	float d = std::fmod(std::fabs(to - from), 360.0f);
	return d > 180.0f ? 360.0f - d : d;
}

// The clock stands still and moves only through at(), so elapsed times are exact. Characters hold
// raw pointers to the gun and the targets, which the fixture owns.
class CharacterAim : public ::testing::Test
{
protected:
	void SetUp() override
	{
		lumora::os::Timer::stopTimer();
		// A start other than 0 matters: turnStartTime holds the clock value of a running turn, and
		// 0 means that none runs.
		lumora::os::Timer::setTime(5000);
	}
	void TearDown() override
	{
		// Members die in reverse order, the gun before the rig, so the characters let go of the
		// gun while it still exists.
		for (auto& body : rig.bodies)
			body->character->weapon = nullptr;
		lumora::os::Timer::startTimer();
		CameraManager::destroyInstance();
	}
	//! An armed character facing -y with a target 1000 units away, `degrees` off its facing.
	Character& aimer(float degrees)
	{
		Character& who = rig.add();
		who.weapon = &gun;
		// Held by pointer, so a target keeps its address when a later call grows the vector.
		targets.push_back(std::make_unique<LevelObject>());
		LevelObject& target = *targets.back();
		const float a = degrees * kDegreesToRadians;
		// 0 degrees gives (0, -1000), straight ahead. 96 degrees gives about (995, 105), just
		// behind the shoulder line.
		target.setPosition(vector3df(1000.0f * std::sin(a), -1000.0f * std::cos(a), 0.0f));
		who.target = &target;
		return who;
	}
	static void at(std::uint32_t ms) { lumora::os::Timer::setTime(ms); }

	Rig rig;
	Weapon gun;
	std::vector<std::unique_ptr<LevelObject>> targets;
};

TEST_F(CharacterAim, AStandingCharacterTurnsRoundAt360DegreesASecond)
{
	gun.setType(3);
	Character& who = aimer(96.0f);
	const float start = who.getHeadingDegrees();
	// The first update only stamps the start time; the heading moves from the next update on.
	EXPECT_FALSE(who.updateAim(true));
	EXPECT_EQ(who.turnStartTime, 5000) << "96 degrees aside starts the timed turn";
	EXPECT_NEAR(turned(start, who.getHeadingDegrees()), 0.0f, 1e-3f);

	at(5250);
	who.updateAim(true);
	EXPECT_NEAR(turned(start, who.getHeadingDegrees()), 90.0f, 0.05f) << "a quarter second, a quarter turn";
	EXPECT_NEAR(who.turnAccumulated, 90.0f, 1e-3f);
	EXPECT_EQ(who.facingForward, 1);

	// 520 ms at 360 degrees a second would make 187.2 degrees, so the last step is cut to the 90
	// still missing from 180.
	at(5520);
	who.updateAim(true);
	EXPECT_EQ(who.turnStartTime, 0) << "done at 180 degrees";
	EXPECT_EQ(who.facingForward, 0) << "the facing flips";
	EXPECT_NEAR(turned(start, who.getHeadingDegrees()), 180.0f, 0.05f) << "the last step turns only what is left";

	at(6000);
	who.updateAim(true);
	EXPECT_EQ(who.turnStartTime, 0) << "the target is ahead now: no new turn";
	EXPECT_NEAR(turned(start, who.getHeadingDegrees()), 180.0f, 0.05f);
}

TEST_F(CharacterAim, AMovingCharacterFlipsAtOnceAndANoTurnAimReportsOutOfRange)
{
	gun.setType(3);
	Character& runner = aimer(96.0f);
	// Bit 0x1 marks a moving character: the half turn then happens within one call and no start
	// time is kept.
	runner.flags |= 0x1;
	const float start = runner.getHeadingDegrees();
	EXPECT_FALSE(runner.updateAim(true));
	EXPECT_EQ(runner.turnStartTime, 0);
	EXPECT_EQ(runner.facingForward, 0);
	EXPECT_NEAR(turned(start, runner.getHeadingDegrees()), 180.0f, 0.05f);

	Character& scripted = aimer(96.0f);
	EXPECT_TRUE(scripted.updateAim(false)) << "the script's aim turns nobody";
	EXPECT_EQ(scripted.aimOutOfRange, 1);
	EXPECT_EQ(scripted.turnStartTime, 0);
	// The start heading was read from the runner before it turned; it serves here because both
	// characters begin with the same facing.
	EXPECT_NEAR(turned(start, scripted.getHeadingDegrees()), 0.0f, 1e-3f);

	// 94 and 96 degrees bracket the limit of the aim range from both sides.
	Character& ahead = aimer(94.0f);
	EXPECT_FALSE(ahead.updateAim(true)) << "94 degrees is within the aim range";
	EXPECT_EQ(ahead.turnStartTime, 0);
	EXPECT_EQ(ahead.aimOutOfRange, 0);
}

TEST_F(CharacterAim, TheReloadHoldsTheAim)
{
	gun.setType(3);
	gun.setClipSize(5);
	// 120 degrees is well past the limit, so without the reload this update would start a turn.
	Character& who = aimer(120.0f);
	who.playAnimation(83, 1.0f, 0, 0, 125);
	who.playAnimation(121, 1.0f, 0, 0, 125);
	ASSERT_TRUE(who.animation.isPlayingUpper(121));
	EXPECT_FALSE(who.updateAim(true));
	EXPECT_EQ(who.turnStartTime, 0) << "no turn starts while the reload plays";
}

TEST_F(CharacterAim, FromTheSaddleTargetsOnEitherSideGetTheAimAndTheWheelsSetFlag0x80)
{
	constexpr int kSetBBike = 58;
	gun.setType(3);
	Car bike;
	bike.setMetatype(kSetBBike);
	bike.setCategory(4);
	WheelRecord wheels[2];
	bike.wheels = wheels;
	bike.wheelCount = 2;
	wheels[0].contactPoint.Z = -300.0f;
	wheels[1].contactPoint.Z = -300.0f;
	struct SCase
	{
		float degrees;
		const char* side;
	};
	for (const SCase& c : {SCase{40.0f, "one side"}, SCase{-40.0f, "the other"}})
	{
		SCOPED_TRACE(c.side);
		Character& rider = aimer(c.degrees);
		rider.vehicle = &bike;
		rider.flags |= Character::kDriverFlag;
		ASSERT_TRUE(rider.playAnimation(2, 1.0f, 0, 0, 0));
		ASSERT_TRUE(rider.animation.isPlaying(2));
		rider.updateRidingAim();
		// The target at -40 degrees also gives +40: the angle carries no sign.
		EXPECT_NEAR(rider.ridingAimAngle, 40.0f, 0.5f) << "the blend's angle is its size on both sides";
		EXPECT_FALSE(rider.queryProperty(100)) << "both wheels below -250";
		// One wheel above -250 is enough to turn the property on.
		wheels[1].contactPoint.Z = -200.0f;
		rider.updateRidingAim();
		EXPECT_TRUE(rider.queryProperty(100));
		wheels[1].contactPoint.Z = -300.0f;
		// The target gone: the plain pose again, no angle.
		rider.target = nullptr;
		rider.updateRidingAim();
		EXPECT_EQ(rider.ridingAimAngle, 0.0f);
		EXPECT_TRUE(rider.animation.isPlaying(2));
		// The bike is a local and the rider stays in the rig until the fixture ends, so the link
		// is cut here.
		rider.vehicle = nullptr;
		rider.flags = 0;
	}
	// The array is declared after the bike and dies before it, so the bike must not keep pointing
	// at it.
	bike.wheels = nullptr;
	bike.wheelCount = 0;
}

} // namespace characteraimtest
