// The properties that read the weapon, the vehicle, the cover and the NPC's own tests: each id of
// the table answers false in one known state and true in another, so none is a constant.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Game/AI/NPC.h"
#include "Game/Vehicles/Car.h"
#include "Game/Vehicles/WheelRecord.h"
#include "fixtures/LogCapture.h"
#include "game/weapons/WeaponTestWorld.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "physics/b2CircleShape.h"

namespace characterpropertiesstatetest
{
using lumora::core::vector3df;
using weapontest::gun;

constexpr int kSetBMetatype = 58;
constexpr int kCarMetatype = 200;
constexpr int kRange = 1000;

// Adds a car, an NPC and a target to the weapon world. They are plain members and are destroyed
// after TearDown, so links between them and the world have to be cut there.
class CharacterPropertiesState : public weapontest::WeaponWorld
{
protected:
	void SetUp() override
	{
		WeaponWorld::SetUp();
		// Both metatypes are registered because the property table switches the car from one to
		// the other and back.
		LevelObject::setCategoryOf(kSetBMetatype, 3);
		LevelObject::setCategoryOf(kCarMetatype, 3);
		car.setMetatype(kCarMetatype);
		car.setCategory(3);
		other.setCategory(8);
		npc.setCategory(8);
	}
	void TearDown() override
	{
		// Wheels may point at an array local to a finished test, and the body belongs to the world
		// the base class takes down, so these pointers are dropped first.
		car.wheels = nullptr;
		car.wheelCount = 0;
		car.body = nullptr;
		holder.vehicle = nullptr;
		holder.flags = 0;
		npc.weapon = nullptr;
		WeaponWorld::TearDown();
	}
	void seat(Character& who)
	{
		// Only the character's side is linked: it gets the vehicle and the driver flag, and the
		// car is not told who drives it.
		who.vehicle = &car;
		who.flags |= Character::kDriverFlag;
	}
	//! A chassis body with its user record, owned by the fixture's world.
	PhysicsBodyData* chassis()
	{
		// Each call adds a new body and points the car at it. The returned record is the body's
		// user data, so writing to it changes what the properties read.
		physics::b2Body* body = box(vector3df(5000, 0, 0), 100, &car);
		car.body = body;
		car.setPosition(vector3df(5000, 0, 0));
		return static_cast<PhysicsBodyData*>(body->GetUserData());
	}

	weapontest::TargetCharacter other;
	NPC npc;
	Car car;
};

TEST_F(CharacterPropertiesState, EachIdAnswersFromTheObjectsItReads)
{
	Weapon* pistol = held(gun(3));
	pistol->setRange(kRange);
	auto* model = new lumora::scene::CEmptySceneNode();
	WheelRecord wheels[2];
	// Both wheels start below the -250 limit, so property 100 begins as false.
	wheels[0].contactPoint.Z = -400.0f;
	wheels[1].contactPoint.Z = -400.0f;
	// Each row turns one property true and then back. The rows share the same objects, so undo
	// must restore the exact starting state or later rows begin wrong.
	struct SCase
	{
		int id;
		const char* trueWhen;
		std::function<void()> makeTrue;
		std::function<void()> undo;
	};
	const SCase cases[] = {
		{18, "the firearm's model is shown", [&] { pistol->setSceneNode(model); },
		 [&] { pistol->setSceneNode(nullptr); }},
		{19, "bare hands are held", [&] { pistol->setType(1); }, [&] { pistol->setType(3); }},
		{20, "the clip is empty", [&] { pistol->setRoundsInClip(0); }, [&] { pistol->setRoundsInClip(12); }},
		{24, "the target is inside range x the near factor", [&] { holder.closeRangeFactor = 0.6f; },
		 [&] { holder.closeRangeFactor = 0.5f; }},
		{25, "the target is beyond range x the far factor", [&] { holder.attackRangeFactor = 0.5f; },
		 [&] { holder.attackRangeFactor = 0.6f; }},
		{39, "the target is beyond the range", [&] { pistol->setRange(500); }, [&] { pistol->setRange(kRange); }},
		{42, "beyond the range of a firearm", [&] { pistol->setRange(500); }, [&] { pistol->setRange(kRange); }},
		{86, "its vehicle holds its collision direction",
		 [&] { car.vehicleFlags |= Vehicle::kCollisionDirectionHeld; },
		 [&] { car.vehicleFlags &= ~Vehicle::kCollisionDirectionHeld; }},
		{88, "its vehicle is linked to another", [&] { car.linkedVehicle = &car; }, [&] { car.linkedVehicle = nullptr; }},
		{85, "its chassis record's flag is set", [&] { chassis()->flag = 1; }, [&] { car.body = nullptr; }},
		{100, "a first wheel of its two-wheeler stands above -250",
		 [&] {
			 car.setMetatype(kSetBMetatype);
			 wheels[1].contactPoint.Z = -200.0f;
			 // The property reads a stored flag, so the flag has to be worked out again after the
			 // wheel is moved.
			 holder.updateWheelAboveFlag(&car);
		 },
		 [&] {
			 // The flag is refreshed while the car still has the two-wheeler's metatype; only then
			 // does the metatype go back.
			 wheels[1].contactPoint.Z = -400.0f;
			 holder.updateWheelAboveFlag(&car);
			 car.setMetatype(kCarMetatype);
		 }},
	};
	// The target 550 away: inside the range, outside half of it.
	holder.target = &other;
	other.setPosition(vector3df(0, 550, 0));
	// The near limit is 1000 x 0.5 = 500, short of the target at 550; a factor of 0.6 moves it to
	// 600 and takes the target in. The far factor works the other way: 600 is not yet passed, 500
	// is.
	holder.closeRangeFactor = 0.5f;
	holder.attackRangeFactor = 0.6f;
	seat(holder);
	car.wheels = wheels;
	car.wheelCount = 2;
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(testing::Message() << "property " << c.id << ": " << c.trueWhen);
		// Checked before, during and after the change, so a property that is constant or that
		// sticks fails.
		EXPECT_FALSE(holder.queryProperty(c.id));
		c.makeTrue();
		EXPECT_TRUE(holder.queryProperty(c.id));
		c.undo();
		EXPECT_FALSE(holder.queryProperty(c.id));
	}
	// Gives up the reference from creation; the first row's undo has already detached the node
	// from the weapon.
	model->drop();
	// A character's ammunition store never runs dry: 21 asks only for a weapon.
	EXPECT_TRUE(holder.queryProperty(21));
	holder.weapon = nullptr;
	EXPECT_FALSE(holder.queryProperty(21));
}

TEST_F(CharacterPropertiesState, MayFireNowFollowsTheBurstOrTheWeaponsRate)
{
	EXPECT_FALSE(holder.queryProperty(22)) << "no weapon";
	Weapon* pistol = held(gun(3));
	EXPECT_TRUE(holder.queryProperty(22)) << "a loaded firearm at rest";
	ASSERT_TRUE(pistol->fire(&holder, 0));
	EXPECT_FALSE(holder.queryProperty(22)) << "inside the weapon's shot interval";
	lumora::os::Timer::setTime(10000 + 1000);
	EXPECT_TRUE(holder.queryProperty(22));

	// Seated, an NPC fires by its burst timer: 500 ms on, 1500 x 5 off.
	npc.weapon = weaponOf(gun(3));
	npc.burstLength = 500;
	npc.burstPause = 1500;
	seat(npc);
	// Without a shot stamp there is no burst to measure from, so firing is allowed.
	EXPECT_TRUE(npc.queryProperty(22)) << "never stamped";
	// Times are measured from this stamp. 11400 is 400 ms in, inside the 500 ms burst; 12000 is
	// 1000 ms in, past it. The pause ends at 11000 + 500 + 5 x 1500 = 19000, so 19001 may fire
	// again.
	npc.shotStamp = 11000;
	lumora::os::Timer::setTime(11400);
	EXPECT_TRUE(npc.queryProperty(22)) << "inside the burst";
	lumora::os::Timer::setTime(12000);
	EXPECT_FALSE(npc.queryProperty(22)) << "in the pause";
	lumora::os::Timer::setTime(19001);
	EXPECT_TRUE(npc.queryProperty(22)) << "after five pauses seated";
	npc.vehicle = nullptr;
	npc.flags = 0;
}

TEST_F(CharacterPropertiesState, CoverOccupancyAndTheVehicleControls)
{
	physics::b2Body* cover = box(vector3df(0, 300, 0), 100, nullptr);
	holder.coverShape = cover->GetShapeList();
	EXPECT_TRUE(holder.queryProperty(125)) << "free cover";
	// The same record flag that marks a cover as held decides the answer; a missing cover also
	// counts as not free.
	static_cast<PhysicsBodyData*>(cover->GetUserData())->flag = 1;
	EXPECT_FALSE(holder.queryProperty(125)) << "cover marked occupied";
	holder.coverShape = nullptr;
	EXPECT_FALSE(holder.queryProperty(125)) << "no cover";

	seat(holder);
	car.maxSpeed = 30.0f;
	// Switching 91 on copies the car's top speed into its cruise speed and sets kLockedForExit;
	// switching it off sets the cruise speed to 8 and clears the flag.
	holder.setProperty(91, 1);
	EXPECT_TRUE(holder.queryProperty(91));
	EXPECT_FLOAT_EQ(car.cruiseSpeed, 30.0f);
	EXPECT_NE(car.vehicleFlags & Vehicle::kLockedForExit, 0u);
	holder.setProperty(91, 0);
	EXPECT_FALSE(holder.queryProperty(91));
	EXPECT_FLOAT_EQ(car.cruiseSpeed, 8.0f);
	EXPECT_EQ(car.vehicleFlags & Vehicle::kLockedForExit, 0u);
	// With kSpeedLimit set the cruise speed is left alone: 12 stays, although the top speed is 30.
	car.vehicleFlags |= Vehicle::kSpeedLimit;
	car.cruiseSpeed = 12.0f;
	holder.setProperty(91, 1);
	EXPECT_FLOAT_EQ(car.cruiseSpeed, 12.0f) << "a fixed drive limit stays";

	PhysicsBodyData* record = chassis();
	holder.setProperty(85, 1);
	// Property 85 is kept in the chassis record itself, so setting it needs a car that has a body.
	EXPECT_EQ(record->flag, 1);
	EXPECT_TRUE(holder.queryProperty(85));
	holder.setProperty(85, 0);
	EXPECT_FALSE(holder.queryProperty(85));
}

TEST_F(CharacterPropertiesState, UnderTheVehicleThatHitItOnlyWhileDown)
{
	EXPECT_FALSE(holder.queryProperty(139)) << "a plain character";
	npc.lastHitVehicle = &car;
	EXPECT_FALSE(npc.queryProperty(139)) << "not down";
	// A non-zero downTime puts the NPC down, so the answer now rests on the vehicle, which has no
	// place in the world.
	npc.downTime = 5000;
	EXPECT_FALSE(npc.queryProperty(139)) << "an unplaced vehicle";
	npc.downTime = 0;
}

TEST_F(CharacterPropertiesState, IdsOutsideTheTableAnswerTrueWithOneLine)
{
	LogCapture log(lumora::ELL_WARNING);
	EXPECT_TRUE(holder.queryProperty(512));
	EXPECT_TRUE(holder.queryProperty(512));
	EXPECT_TRUE(holder.queryProperty(-3));
	// Three queries but two different ids: a repeated id is logged once.
	EXPECT_EQ(log.count(), 2u) << log.text();
	EXPECT_TRUE(log.contains("character property 512"));
	EXPECT_TRUE(log.contains("character property -3"));
	log.clear();

	Weapon* broken = held(gun(3));
	// A range of -1 leaves nothing to compare the distance of 10 with, so the property answers
	// true and, over two queries, logs a single line.
	broken->setRange(-1);
	holder.target = &other;
	other.setPosition(vector3df(0, 10, 0));
	EXPECT_TRUE(holder.queryProperty(39)) << "no range: any distance is beyond it";
	EXPECT_TRUE(holder.queryProperty(39));
	EXPECT_EQ(log.count(), 1u) << log.text();
	EXPECT_TRUE(log.contains("has no range"));
}
} // namespace characterpropertiesstatetest
