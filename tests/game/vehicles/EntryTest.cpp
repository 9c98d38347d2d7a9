// Getting into, riding and leaving vehicles: the character's side of doors, seats and drivers.
#include <gtest/gtest.h>

#include "Game/Scripts/ScriptCommandsVehicleEntry.h"
#include "VehicleUseFixture.h"
#include "game/vehicles/VehicleDoorAnimators.h"

using lumora::core::vector3df;

// Both rows call startEnterAnimation beside an occupied car; only the relation between the
// factions differs, 100 or -100. A get-in that may start sets its clip's table entry to ED_STOP at
// once, while one held back by an enemy driver leaves the entry alone.
TEST_F(VehicleUseTest, TheGetInStartsBesideAnAlliedDriverAndWaitsForAnEnemyOne)
{
	struct SCase
	{
		const char* what;
		int relation;
		bool starts;
	};
	const SCase cases[] = {{"allied driver", 100, true}, {"enemy driver", -100, false}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		relate(kAllyFaction, kOtherFaction, c.relation);
		RideVehicle& car = ride({0, 0, 0});
		Character& driver = person({0, 0, 0}, kOtherFaction);
		car.setDriver(&driver);
		Character& walker = person({-150, 0, 0});
		giveClip(walker, 149);
		walker.seatSide = 1;
		walker.startEnterAnimation(&car);
		// The transition flag is set in both rows, so it cannot tell a started get-in from a
		// waiting one. The table entry can: the walker is given clip 149 and entry 148 is read,
		// one below the clip's number.
		EXPECT_NE(walker.flags & Character::kFlagVehicleTransition, 0u);
		EXPECT_EQ(walker.animation.table.entries[148] == movementrig::ED_STOP, c.starts);
		if (c.starts)
			continue;
		// Pulled out and gone, the enemy no longer holds the get-in back.
		walker.pullOutDriver(true);
		EXPECT_NE(driver.flags & Character::kFlagDriverPulledOut, 0u);
		// The test empties the wheel and clears the transition flag itself, so the second
		// startEnterAnimation begins like a first approach, with the enemy gone as the only
		// difference.
		car.setDriver(nullptr);
		walker.flags &= ~Character::kFlagVehicleTransition;
		walker.startEnterAnimation(&car);
		EXPECT_EQ(walker.animation.table.entries[148], movementrig::ED_STOP);
	}
}

TEST_F(VehicleUseTest, PullingADriverOutMarksItAndTurnsItOnThePuller)
{
	struct SCase
	{
		const char* what;
		int pullerMetatype;
		std::uint32_t marks;
	};
	const SCase cases[] = {
		{"by anyone", movementrig::kNpcMetatype, Character::kFlagDriverPulledOut},
		{"by the police", kPoliceMetatype, Character::kFlagDriverPulledOut | Character::kFlagPulledOutByPolice},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		RideVehicle& car = ride({0, 0, 0});
		Character& driver = person({0, 0, 0}, kOtherFaction);
		car.setDriver(&driver);
		Character& puller = person({-150, 0, 0}, kAllyFaction, c.pullerMetatype);
		puller.setVehicle(&car);
		puller.pullOutDriver(true);
		// The mask covers both marks, so the first row also proves that an ordinary puller leaves
		// the police mark unset.
		EXPECT_EQ(driver.flags & (Character::kFlagDriverPulledOut | Character::kFlagPulledOutByPolice), c.marks);
		EXPECT_EQ(driver.seatSide, 1);
		// The pulled driver keeps two links: the puller as its assigned target and the car as its
		// vehicle target.
		EXPECT_EQ(driver.assignedTarget, &puller);
		EXPECT_EQ(driver.getVehicleTarget(), &car);
		EXPECT_NE(car.immovable, 0);
	}
	// Nobody at the wheel: nothing to pull.
	RideVehicle& empty = ride({1000, 0, 0});
	Character& nobody = person({900, 0, 0});
	nobody.setVehicle(&empty);
	nobody.pullOutDriver(true);
	// A real pull leaves the car immovable, as the rows above check. Zero here shows that the call
	// changed nothing on a car with no driver.
	EXPECT_EQ(empty.immovable, 0);
}

TEST_F(VehicleUseTest, BailingOutOfABoatOrWithoutTheClipLandsAtTheOwnSidesDoor)
{
	struct SCase
	{
		const char* what;
		bool boat;
		bool hasBailOut;
		bool driverSide;
		bool placed;
	};
	// The boat rows own clip 147 and are still placed at the door, so the category outweighs the
	// clip. A car needs the clip missing to be placed; with it, the rider stays where he is and is
	// marked as bailing out.
	const SCase cases[] = {
		{"boat, driver side", true, true, true, true},
		{"boat, passenger side", true, true, false, true},
		{"car without 147", false, false, false, true},
		{"car with 147", false, true, true, false},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		RideVehicle& v = ride({0, 0, 0});
		if (c.boat)
			v.setCategory(5);
		Character& rider = person({0, 0, 0});
		if (c.hasBailOut)
			giveClip(rider, 147);
		rider.setVehicle(&v);
		// Every row makes the rider the driver, the passenger-side ones included. The argument of
		// bailOut therefore only picks the door here, and the wheel must come free for either
		// side.
		rider.flags |= Character::kDriverFlag | Character::kFlagLinkedToVehicle;
		v.setDriver(&rider);
		rider.bailOut(c.driverSide);
		// Seat side 1 is the driver's door and 2 the passenger's, the same numbers that seatSide
		// holds.
		const vector3df door = v.getSeatDoorPosition(c.driverSide ? 1 : 2);
		if (c.placed)
		{
			EXPECT_FLOAT_EQ(rider.LevelObject::getPosition().X, door.X);
			EXPECT_EQ(rider.flags & Character::kFlagBailingOut, 0u);
		}
		else
		{
			EXPECT_FLOAT_EQ(rider.LevelObject::getPosition().X, 0.0f);
			EXPECT_NE(rider.flags & Character::kFlagBailingOut, 0u);
		}
		// These hold for all rows, placed or playing the clip: the seat, the wheel and the link
		// are given up at once, while the transition flag stays on after the call.
		EXPECT_EQ(rider.seated, 0);
		EXPECT_EQ(v.getDriver(), nullptr);
		EXPECT_NE(rider.flags & Character::kFlagVehicleTransition, 0u);
		EXPECT_EQ(rider.flags & Character::kFlagLinkedToVehicle, 0u);
	}
}

TEST_F(VehicleUseTest, GettingOutStandsTheModelAtTheVehiclesHeightAndFiftyAboveASetBOne)
{
	struct SCase
	{
		const char* what;
		int metatype;
		float lift;
	};
	const SCase cases[] = {{"car", movementrig::kCarMetatype, 0.0f}, {"set B", 58, 50.0f}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		RideVehicle& v = ride({0, 0, 120});
		v.setMetatype(c.metatype);
		Character& rider = person({0, 0, 0});
		rider.setVehicle(&v);
		v.setDriver(&rider);
		rider.startExitAnimation(true);
		// The rider starts at height 0 and the vehicle stands at 120, so the height can only come
		// from the vehicle: 120 for the car, 120 + 50 = 170 for metatype 58. It is read from the
		// scene node, since the model is what gets placed.
		EXPECT_NEAR(rider.getSceneNode()->getAbsolutePosition().Z, 120.0f + c.lift, 1e-3f);
		EXPECT_EQ(v.getDriver(), nullptr);
	}
}

TEST_F(VehicleUseTest, EquallyNearDoorsGiveThePassengerDoor)
{
	RideVehicle& car = ride({0, 0, 0});
	// Both doors are marked as not closed, which leaves the distance to tell them apart.
	car.leftDoorClosed = car.rightDoorClosed = 0;
	Character& walker = person({0, 300, 0});
	walker.setVehicle(&car);
	walker.placeAtVehicleDoor(false, false);
	// Placing hangs the model under the chosen door's node, so the parent tells which door won. At
	// x 0 the two are equally far and the right one is taken; at x -1 the left one is nearer.
	EXPECT_EQ(walker.getSceneNode()->getParent(), car.rightDoorNode);
	// A step nearer the driver's door takes that one.
	Character& nearer = person({-1, 300, 0});
	nearer.setVehicle(&car);
	nearer.placeAtVehicleDoor(true, false);
	EXPECT_EQ(nearer.getSceneNode()->getParent(), car.leftDoorNode);
}

TEST_F(VehicleUseTest, AVehicleWithoutABodyCannotBeTakenAsDriver)
{
	RideVehicle& shell = ride({0, 0, 0}, false);
	Character& driver = person({0, 0, 0});
	driver.setVehicle(&shell);
	driver.takeDriverSeat();
	// The refusal also makes the character forget the vehicle, besides leaving the wheel empty and
	// the driver flag unset.
	EXPECT_EQ(driver.getVehicle(), nullptr);
	EXPECT_EQ(shell.getDriver(), nullptr);
	EXPECT_EQ(driver.flags & Character::kDriverFlag, 0u);

	RideVehicle& car = ride({1000, 0, 0});
	Character& other = person({1000, 0, 0});
	other.setVehicle(&car);
	// The enter order is set beforehand so that the check below can see takeDriverSeat clear it.
	other.aiFlags = Character::kAiEnterVehicle;
	other.takeDriverSeat();
	EXPECT_EQ(car.getDriver(), &other);
	EXPECT_EQ(other.seatSide, 1);
	EXPECT_NE(other.flags & Character::kDriverFlag, 0u);
	EXPECT_EQ(other.aiFlags & Character::kAiEnterVehicle, 0u);
}

TEST_F(VehicleUseTest, EveryStageOfTheVehicleCommandMakesItsCalls)
{
	VehicleDoorAnimators animators;
	struct SCase
	{
		int stage;
		const char* what;
		// Plain function pointers take only lambdas without captures, so whatever a row needs has
		// to come through the two arguments. That is why the other person travels in
		// occupantForTest.
		void (*prepare)(Character&, RideVehicle&);
		bool (*check)(Character&, RideVehicle&);
	};
	// Each row names a stage, the state it needs and one effect that proves its call was made.
	// Stage 4 shows the side being chosen anew: the character comes with side 1, only the right
	// door is open, and he ends with side 2.
	const SCase cases[] = {
		{0, "opens the door", [](Character&, RideVehicle&) {},
		 [](Character&, RideVehicle& v) { return v.leftDoorOpenRequested != 0 && v.immovable != 0; }},
		{1, "pulls the driver out", [](Character&, RideVehicle& v) { v.setDriver(v.occupantForTest); },
		 [](Character&, RideVehicle& v) {
			 return (static_cast<Character*>(v.occupantForTest)->flags & Character::kFlagDriverPulledOut) != 0;
		 }},
		{2, "stands at the door and gets in", [](Character&, RideVehicle& v) { v.leftDoorClosed = 0; },
		 [](Character& c, RideVehicle&) { return (c.flags & Character::kFlagVehicleTransition) != 0; }},
		{3, "sits down and closes the door", [](Character&, RideVehicle& v) { v.leftDoorClosed = 0; },
		 [](Character& c, RideVehicle& v) { return c.seatSide == 1 && v.leftDoorClosing != 0; }},
		{4, "sits at the open side", [](Character&, RideVehicle& v) { v.rightDoorClosed = 0; },
		 [](Character& c, RideVehicle&) { return c.seatSide == 2; }},
		{5, "takes the wheel", [](Character&, RideVehicle&) {},
		 [](Character& c, RideVehicle& v) { return v.getDriver() == &c && c.seatSide == 1; }},
		{6, "gets out with the clip", [](Character& c, RideVehicle& v) { v.setDriver(&c); },
		 [](Character& c, RideVehicle& v) { return v.getDriver() == nullptr && (c.flags & Character::kFlagVehicleTransition) != 0; }},
		{7, "opens that door", [](Character&, RideVehicle&) {},
		 [](Character&, RideVehicle& v) { return v.leftDoorOpenRequested != 0; }},
		{8, "bails out", [](Character& c, RideVehicle& v) { v.setDriver(&c); },
		 [](Character& c, RideVehicle& v) { return v.getDriver() == nullptr && c.seated == 0; }},
		{9, "gets out at once", [](Character& c, RideVehicle& v) { v.setDriver(&c); },
		 [](Character& c, RideVehicle& v) { return v.getDriver() == nullptr && c.collisionRestorePending != 0; }},
		{10, "closes that door", [](Character&, RideVehicle& v) { v.leftDoorClosed = 0; },
		 [](Character&, RideVehicle& v) { return v.leftDoorClosing != 0; }},
		{11, "leaves the vehicle state", [](Character& c, RideVehicle&) { c.flags |= Character::kFlagVehicleTransition; },
		 [](Character& c, RideVehicle&) {
			 // The row's preparation raises the transition flag, so finding it down shows that
			 // this stage lowered it.
			 return c.getVehicle() == nullptr && c.seatSide == 0 && (c.flags & Character::kFlagVehicleTransition) == 0;
		 }},
	};
	// Every stage gets its own vehicle and people, so no row leans on what an earlier stage left
	// behind.
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		RideVehicle& v = ride({0, 0, 0});
		animators.attach(v);
		Character& other = person({0, 0, 0}, kOtherFaction);
		v.occupantForTest = &other;
		Character& who = person({-150, 0, 0});
		// Side 1 is what "that door" means in stages 7 and 10, whose checks look at the left door.
		who.seatSide = 1;
		who.setVehicleTarget(&v);
		c.prepare(who, v);
		EnterVehicleCommand::runStep(who, v, c.stage, false);
		EXPECT_TRUE(c.check(who, v)) << "stage " << c.stage;
	}
}

TEST_F(VehicleUseTest, AVehicleWithoutDoorsSeatsOrBodyLeavesTheModelWhereItIs)
{
	RideVehicle& bare = ride({0, 0, 0}, false);
	bare.leftDoorNode = bare.rightDoorNode = nullptr;
	bare.seatNode0 = nullptr;
	bare.withClips = false;
	Character& who = person({-150, 0, 0});
	// Model and parent are noted before the calls, because a door or seat placement would show as
	// a new parent.
	lumora::scene::ISceneNode* model = who.getSceneNode();
	lumora::scene::ISceneNode* parent = model->getParent();
	who.seatSide = 1;
	who.setVehicle(&bare);
	who.placeAtVehicleDoor(true, true);
	who.attachToVehicleSeat(true);
	who.boardAsPassenger();
	who.startExitAnimation(false);
	who.exitVehicleNow(true, true);
	who.bailOut(false);
	EXPECT_EQ(model->getParent(), parent);
	// Without a door node the bail-out does not send him to the origin of a missing door.
	EXPECT_FLOAT_EQ(who.LevelObject::getPosition().X, -150.0f);
	// Ending the ride works on the bare vehicle too, and the calls that follow depend on it: they
	// need a character with no vehicle.
	who.finishExitVehicle(true);
	EXPECT_EQ(who.getVehicle(), nullptr);
	// And without any vehicle each operation does nothing.
	who.openVehicleDoor(true);
	who.pullOutDriver(true);
	who.startEnterAnimation(nullptr);
	who.exitVehicle();
	EXPECT_EQ(who.flags & Character::kFlagVehicleTransition, 0u);
}
