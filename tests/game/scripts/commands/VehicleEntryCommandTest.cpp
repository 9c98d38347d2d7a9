// The vehicle entry, exit and ownership commands on real characters and vehicles: the seat chosen,
// the requests raised, the twelve steps of getting in and out, the wait for a seat, the explosion,
// the chase and the scripted vehicle.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Game/Scripts/ScriptCommandsVehicleEntry.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponEvents.h"
#include "fixtures/LogCapture.h"
#include "game/scripts/commands/DriverCommandWorld.h"
#include "game/vehicles/VehicleDoorAnimators.h"

namespace vehicleentrycommandtest
{
using lumora::core::vector3df;

// Builds each vehicle command with make, fills in its fields and calls enter, poll, skip or abort
// directly, then reads the outcome back from the character and the vehicle. Names in the fields
// are resolved through the script: "Subject" gives its subject and "Vehicle" that subject's
// vehicle target, so both have to be set before a call that looks them up. Most characters are
// locals of a loop pass while the vehicles belong to the fixture's world, so a pass unlinks its
// characters before they go out of scope.
class VehicleEntryCommands : public DriverCommandWorld
{
protected:
	void TearDown() override
	{
		// The script manager is a singleton, so a vehicle set by one test would still be set in
		// the next. It is cleared before the base class takes its world down.
		ScriptManager::getInstance()->setScriptedVehicle(nullptr);
		DriverCommandWorld::TearDown();
	}
	//! A vehicle with a body and door animators at (1000, 1000), empty.
	DriveTestVehicle& standingCar()
	{
		DriveTestVehicle& car = addVehicle(1000.0f, 1000.0f, true);
		setWorldKind(car, kWorldCarMetatype);
		// Steps that open or close a door need these animators, so a vehicle added with addVehicle
		// alone is not enough for them.
		doors.attach(car);
		return car;
	}
	//! The character (the subject) names "Subject", the vehicle its Vehicle role.
	void aim(Character& who, Vehicle& ride)
	{
		script.setSubject(&who);
		who.setVehicleTarget(&ride);
	}
	// A member rather than a local of standingCar, so that the attached animators last for the
	// whole test.
	VehicleDoorAnimators doors;
};

TEST_F(VehicleEntryCommands, LockingKeepsOrSetsTheCruiseSpeedByBit29)
{
	struct SCase
	{
		bool locked;
		bool keepSpeed;
		float cruise;
	};
	// Unlocking sets the cruise speed to 8 and locking sets it to the vehicle's maximum, 25 here.
	// With the speed limit bit set, the 3 it started with stays in both directions.
	const SCase cases[] = {{false, false, 8.0f}, {true, false, 25.0f}, {false, true, 3.0f}, {true, true, 3.0f}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(std::string(c.locked ? "lock" : "unlock") + (c.keepSpeed ? ", bit 29" : ""));
		CommandTestDriver who;
		DriveTestVehicle& car = seatDriver(who);
		script.setSubject(&who);
		car.maxSpeed = 25.0f;
		car.cruiseSpeed = 3.0f;
		// Each case starts in the opposite lock state, so a command that did nothing would fail.
		// The 0x4000 bit starts set just in the unlocking cases, which is where the check that it
		// is cleared has force.
		car.vehicleFlags = (c.keepSpeed ? Vehicle::kSpeedLimit : 0u) | (c.locked ? 0u : Vehicle::kLockedForExit | 0x4000u);
		who.flags |= c.locked ? 0u : Character::kFlagBoundToControls;
		SetVehicleLockedForExitCommand* command = make<SetVehicleLockedForExitCommand>();
		command->m_field1 = c.locked ? 1 : 0;
		setText(command->m_field2, "Subject");
		command->enter();
		EXPECT_TRUE(command->poll(40));
		EXPECT_FLOAT_EQ(car.cruiseSpeed, c.cruise);
		EXPECT_EQ((car.vehicleFlags & Vehicle::kLockedForExit) != 0, c.locked);
		EXPECT_EQ(car.vehicleFlags & 0x4000u, 0u);
		EXPECT_EQ((who.flags & Character::kFlagBoundToControls) != 0, c.locked) << "the throttle rule's bit";
		// The driver is destroyed at the end of this pass but the vehicle is not, so the link has
		// to go first.
		who.setVehicle(nullptr);
	}
}

TEST_F(VehicleEntryCommands, GoToVehicleChoosesTheSeatAndRaisesTheEnterRequest)
{
	// One vehicle serves both passes, because the command only raises a request and leaves the
	// seats empty.
	DriveTestVehicle& car = standingCar();
	for (const bool driverSeat : {true, false})
	{
		CommandTestDriver who;
		script.setSubject(&who);
		GoToVehicleCommand* command = make<GoToVehicleCommand>();
		// The field picks the seat side: 1 gives side 1, the driver's, and 0 gives side 2.
		command->m_field2 = driverSeat ? 1 : 0;
		setText(command->m_field3, "Subject");
		setText(command->m_field4, "Vehicle");
		// The subject's Vehicle role names the vehicle: none yet, so nothing happens.
		command->enter();
		EXPECT_EQ(who.seatSide, 0) << "nothing without the vehicle";
		EXPECT_EQ(who.aiFlags, 0u);
		// The same command is entered again and now finds the vehicle, so the name is looked up at
		// each enter and the earlier failure is not kept.
		who.setVehicleTarget(&car);
		command->enter();
		EXPECT_EQ(who.seatSide, driverSeat ? 1 : 2);
		EXPECT_EQ(who.getVehicleTarget(), &car);
		// Compared with the whole mask rather than with zero, so that every bit of the request has
		// to be set.
		EXPECT_EQ(who.aiFlags & Character::kAiEnterVehicle, Character::kAiEnterVehicle);
		EXPECT_EQ(who.getVehicle(), nullptr) << "the character's AI walks there";
	}
}

TEST_F(VehicleEntryCommands, GoToVehicleSkipSeatsThePlayerAndANonPlayerAtOnce)
{
	struct SCase
	{
		const char* what;
		int category;
		bool seated;
	};
	// The skip seats the player's category and category 8. Category 25 shows that other characters
	// are left on foot.
	const SCase cases[] = {{"player", Character::kPlayerCategory, true}, {"non-player", 8, true}, {"other person", 25, false}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		DriveTestVehicle& car = standingCar();
		Player player;
		CommandTestDriver npc;
		// The cast gives both branches a Character lvalue, so the reference binds to the real
		// object and not to a copy.
		Character& who = c.category == Character::kPlayerCategory ? static_cast<Character&>(player) : npc;
		who.setMetatype(kWorldPersonMetatype);
		who.setCategory(c.category);
		if (c.category == Character::kPlayerCategory)
			Player::currentPlayer = &player;
		aim(who, car);
		GoToVehicleCommand* command = make<GoToVehicleCommand>();
		command->m_field2 = 1;
		setText(command->m_field3, "Subject");
		setText(command->m_field4, "Vehicle");
		// No enter comes before this, so the skip has to find both names and do the seating by
		// itself.
		command->skip();
		// Comparing against c.seated checks both directions: a seated case needs the link, the
		// driver and the flag, and the other case must have none of them.
		EXPECT_EQ(who.getVehicle() == &car, c.seated);
		EXPECT_EQ(car.getDriver() == &who, c.seated);
		EXPECT_EQ((who.flags & Character::kDriverFlag) != 0, c.seated);
		// Also called for the character that was never seated. It empties the driver's seat before
		// the local characters are destroyed.
		who.exitVehicleAtOnce(true);
		Player::currentPlayer = nullptr;
	}
}

TEST_F(VehicleEntryCommands, LeaveVehicleJumpsAbove18KmhAndItsSkipTakesTheCharacterOutAtOnce)
{
	struct SCase
	{
		float kmh;
		bool driverSide;
		std::uint32_t request;
	};
	// The limit itself does not count as above: 20 km/h raises the jump request, while 10 and
	// exactly 18 raise the ordinary one.
	const SCase cases[] = {{20.0f, true, Character::kAiJumpOut}, {10.0f, false, Character::kAiLeaveVehicle}, {18.0f, true, Character::kAiLeaveVehicle}};
	for (const SCase& c : cases)
	{
		CommandTestDriver who;
		DriveTestVehicle& car = seatDriver(who);
		setSpeedKmh(car, c.kmh);
		script.setSubject(&who);
		DriveTestVehicle& escorted = addVehicle(0.0f, 0.0f, false);
		// Gives enter a link to break. Without it the check on getReservedBy would pass whatever
		// the command did.
		who.setEscortObject(&escorted);
		LeaveVehicleCommand* command = make<LeaveVehicleCommand>();
		command->m_field1 = c.driverSide ? 1 : 0;
		setText(command->m_field2, "Subject");
		command->enter();
		// Both request bits are masked together, so raising the wrong one in addition to the right
		// one fails too.
		EXPECT_EQ(who.aiFlags & (Character::kAiJumpOut | Character::kAiLeaveVehicle), c.request) << c.kmh;
		EXPECT_EQ(who.seatSide, c.driverSide ? 1 : 2);
		EXPECT_EQ(escorted.getReservedBy(), nullptr) << "the escort link goes";

		// The request from enter is still pending here. The skip has to clear it as well as empty
		// the seat, or the character would be asked to get out of a vehicle it has already left.
		command->skip();
		EXPECT_EQ(who.getVehicle(), nullptr);
		EXPECT_EQ(car.getDriver(), nullptr);
		EXPECT_EQ(who.aiFlags, 0u);
		EXPECT_EQ(who.flags & (Character::kDriverFlag | Character::kFlagVehicleTransition), 0u);
	}
	// On foot: nothing, not even the seat.
	CommandTestDriver walker;
	// The walker has no vehicle, and both enter and skip have to notice that before they write the
	// seat side or a request.
	script.setSubject(&walker);
	LeaveVehicleCommand* command = make<LeaveVehicleCommand>();
	command->m_field1 = 1;
	setText(command->m_field2, "Subject");
	command->enter();
	command->skip();
	EXPECT_EQ(walker.seatSide, 0);
	EXPECT_EQ(walker.aiFlags, 0u);
}

TEST_F(VehicleEntryCommands, EachEntryAndExitStepDoesItsOwnPart)
{
	struct SCase
	{
		int step;
		const char* what;
		//! Puts the character (at seat side 1 unless it changes it) and the vehicle where the step starts.
		std::function<void(CommandTestDriver&, DriveTestVehicle&, CommandTestDriver& other)> setUp;
		std::function<void(CommandTestDriver&, DriveTestVehicle&, CommandTestDriver& other)> check;
	};
	const auto nothing = [](CommandTestDriver&, DriveTestVehicle&, CommandTestDriver&) {};
	// The start for the steps that get out. Being at the wheel takes three things that must agree:
	// the character's vehicle, the vehicle's driver and the driver flag.
	const auto inAtTheWheel = [](CommandTestDriver& who, DriveTestVehicle& car, CommandTestDriver&) {
		who.setVehicle(&car);
		car.setDriver(&who);
		who.flags |= Character::kDriverFlag;
	};
	// Puts the second character at the wheel, so that the subject meets a taken seat.
	const auto withDriver = [](CommandTestDriver&, DriveTestVehicle& car, CommandTestDriver& other) {
		other.setVehicle(&car);
		car.setDriver(&other);
		other.flags |= Character::kDriverFlag;
	};
	// Steps 0 to 5 get the character in and 6 to 11 get it out. Step 5 has two rows because its
	// result depends on whether the driver's seat is free.
	const SCase cases[] = {
		{0, "opens the door on the seat's side", nothing,
		 [](CommandTestDriver&, DriveTestVehicle& car, CommandTestDriver&) {
			 // Seat side 1 goes with the left door, so the right one must stay without a request.
			 // The vehicle is also made immovable while someone boards.
			 EXPECT_EQ(car.leftDoorOpenRequested, 1);
			 EXPECT_EQ(car.rightDoorOpenRequested, 0);
			 EXPECT_EQ(car.immovable, 1);
		 }},
		{1, "pulls the driver out", withDriver,
		 [](CommandTestDriver&, DriveTestVehicle&, CommandTestDriver& other) {
			 EXPECT_NE(other.flags & Character::kFlagDriverPulledOut, 0u);
			 // The driver takes over the subject's seat side, so he comes out through the door at
			 // which the subject stands.
			 EXPECT_EQ(other.seatSide, 1);
		 }},
		{2, "goes to the door, which it opens", nothing,
		 [](CommandTestDriver&, DriveTestVehicle& car, CommandTestDriver&) { EXPECT_EQ(car.leftDoorOpenRequested, 1); }},
		{3, "sits on the seat's side", [](CommandTestDriver& who, DriveTestVehicle&, CommandTestDriver&) { who.seatSide = 2; },
		 [](CommandTestDriver& who, DriveTestVehicle&, CommandTestDriver&) { EXPECT_EQ(who.seatSide, 2); }},
		{4, "takes the seat of the open door",
		 [](CommandTestDriver& who, DriveTestVehicle& car, CommandTestDriver&) {
			 // The seat side says 2 but the left door is the open one. The step believes the door
			 // and changes the side to 1.
			 who.seatSide = 2;
			 car.leftDoorClosed = 0;
		 },
		 [](CommandTestDriver& who, DriveTestVehicle& car, CommandTestDriver&) {
			 EXPECT_EQ(who.seatSide, 1);
			 EXPECT_EQ(car.eventFlag144, 0) << "only the player tells the vehicle";
		 }},
		{5, "takes the empty driver's seat", nothing,
		 [](CommandTestDriver& who, DriveTestVehicle& car, CommandTestDriver&) {
			 EXPECT_EQ(car.getDriver(), &who);
			 EXPECT_NE(who.flags & Character::kDriverFlag, 0u);
			 EXPECT_TRUE(who.isSeatedInVehicle());
		 }},
		{5, "rides beside a driver", withDriver,
		 [](CommandTestDriver& who, DriveTestVehicle& car, CommandTestDriver& other) {
			 EXPECT_EQ(car.getDriver(), &other);
			 EXPECT_NE(who.flags & Character::kPassengerFlag, 0u);
			 // Asserted because the next line indexes the list. The size is 1 although two people
			 // are inside, so the driver is not counted among the occupants.
			 ASSERT_EQ(car.occupants.size(), 1u);
			 EXPECT_EQ(car.occupants[0], &who);
		 }},
		{6, "starts getting out and gives up the wheel", inAtTheWheel,
		 [](CommandTestDriver& who, DriveTestVehicle& car, CommandTestDriver&) {
			 // The transition flag goes up and the driver's seat empties together, while the
			 // character stays linked to the vehicle for the steps that follow.
			 EXPECT_NE(who.flags & Character::kFlagVehicleTransition, 0u);
			 EXPECT_EQ(car.getDriver(), nullptr);
		 }},
		{7, "opens the door to get out", inAtTheWheel,
		 [](CommandTestDriver&, DriveTestVehicle& car, CommandTestDriver&) { EXPECT_EQ(car.leftDoorOpenRequested, 1); }},
		{8, "jumps out", inAtTheWheel,
		 [](CommandTestDriver& who, DriveTestVehicle& car, CommandTestDriver&) {
			 // Without a bail-out clip it lands beside the door at once.
			 EXPECT_NE(who.flags & Character::kFlagVehicleTransition, 0u);
			 EXPECT_EQ(who.seated, 0);
			 EXPECT_EQ(car.getDriver(), nullptr);
		 }},
		{9, "is out of the seat", inAtTheWheel,
		 [](CommandTestDriver& who, DriveTestVehicle& car, CommandTestDriver&) {
			 EXPECT_EQ(who.flags & Character::kDriverFlag, 0u);
			 EXPECT_EQ(car.getDriver(), nullptr);
			 EXPECT_EQ(who.getVehicle(), &car) << "still linked until step 11";
		 }},
		{10, "closes the door behind it",
		 [](CommandTestDriver&, DriveTestVehicle& car, CommandTestDriver&) { car.leftDoorClosed = 0; },
		 [](CommandTestDriver&, DriveTestVehicle& car, CommandTestDriver&) { EXPECT_EQ(car.leftDoorClosing, 1); }},
		{11, "ends the stay", inAtTheWheel,
		 [](CommandTestDriver& who, DriveTestVehicle& car, CommandTestDriver&) {
			 // The last step drops everything the earlier ones kept for the way out: the vehicle,
			 // the target and the seat side.
			 EXPECT_EQ(who.getVehicle(), nullptr);
			 EXPECT_EQ(who.getVehicleTarget(), nullptr);
			 EXPECT_EQ(who.seatSide, 0);
			 EXPECT_EQ(car.eventFlag144, 0);
		 }},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE("step " + std::to_string(c.step) + ": " + c.what);
		DriveTestVehicle& car = standingCar();
		CommandTestDriver who;
		CommandTestDriver other;
		// Set before setUp so that a row can override it. The run variant starts at 1 because the
		// common part has to bring it to 0.
		who.seatSide = 1;
		who.runVariant = 1;
		c.setUp(who, car, other);
		// Comes after setUp, so the vehicle target is right whatever the set-up did to the vehicle
		// link.
		aim(who, car);
		EnterVehicleCommand* command = make<EnterVehicleCommand>();
		command->m_field1 = c.step;
		setText(command->m_field2, "Subject");
		setText(command->m_field3, "Vehicle");
		command->enter();
		EXPECT_TRUE(command->poll(40));
		// Step 11 removes the very links that the common part makes, so it is left out here and
		// checked by its own row.
		if (c.step != 11)
		{
			EXPECT_EQ(who.getVehicle(), &car) << "the common part";
			EXPECT_EQ(who.getVehicleTarget(), &car);
		}
		EXPECT_EQ(who.runVariant, 0);
		c.check(who, car, other);
		who.setVehicle(nullptr);
		other.setVehicle(nullptr);
	}
}

TEST_F(VehicleEntryCommands, StepsOutsideTheTableDoOnlyTheCommonPart)
{
	// One past the last step, one below the first, and a value far outside the table.
	for (const int step : {12, -1, 1000})
	{
		DriveTestVehicle& car = standingCar();
		CommandTestDriver who;
		who.seatSide = 1;
		who.runVariant = 1;
		// A start value other than zero, so that the check below notices flags being cleared as
		// well as set.
		who.flags = 0x20u;
		aim(who, car);
		// Created inside the loop, so each step value is counted from zero.
		LogCapture log(lumora::ELL_WARNING);
		EnterVehicleCommand* command = make<EnterVehicleCommand>();
		command->m_field1 = step;
		setText(command->m_field2, "Subject");
		setText(command->m_field3, "Vehicle");
		command->enter();
		// The second enter of the same command must stay silent: two calls, one warning.
		command->enter();
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << log.text();
		EXPECT_EQ(who.getVehicle(), &car) << step;
		EXPECT_EQ(who.runVariant, 0) << step;
		EXPECT_EQ(who.seatSide, 1) << step;
		EXPECT_EQ(who.flags, 0x20u) << step;
		EXPECT_EQ(car.getDriver(), nullptr) << step;
		EXPECT_EQ(car.vehicleFlags, 0u) << step;
		EXPECT_EQ(car.leftDoorOpenRequested + car.rightDoorOpenRequested, 0) << step;
		who.setVehicle(nullptr);
	}
}

TEST_F(VehicleEntryCommands, ThePlayersStepsKeepTheWeaponForTheWayOutAndTellTheVehicle)
{
	DriveTestVehicle& car = standingCar();
	Player player;
	player.setMetatype(kWorldPersonMetatype);
	Player::currentPlayer = &player;
	aim(player, car);
	// Every call makes a new command, so nothing a command might remember passes from one step to
	// the next. Enter alone does the work of a step.
	const auto runStep = [&](int step) {
		EnterVehicleCommand* command = make<EnterVehicleCommand>();
		command->m_field1 = step;
		setText(command->m_field2, "Subject");
		setText(command->m_field3, "Vehicle");
		command->enter();
	};
	// A gun in the hands at the door: its type is what the player gets back when it leaves.
	Weapon pistol;
	pistol.setType(7);
	player.weapon = &pistol;
	// Different from the pistol's type 7, so the check shows that the step wrote the value.
	player.weaponBeforeVehicle = 1;
	runStep(0);
	EXPECT_EQ(player.weaponBeforeVehicle, 7);
	// The fists are not remembered at the get-in.
	player.weapon = nullptr;
	player.weaponBeforeVehicle = 7;
	runStep(2);
	EXPECT_EQ(player.weaponBeforeVehicle, 7);

	// Step 4 seats the character at the open door. For the player it also sets eventFlag144, which
	// stays 0 when another character takes the same step.
	car.leftDoorClosed = 0;
	runStep(4);
	EXPECT_EQ(car.eventFlag144, 1);
	// The pistol is declared after the player and so is destroyed before it; the pointer must not
	// outlast it.
	player.weapon = nullptr;
	player.setVehicle(nullptr);
}

TEST_F(VehicleEntryCommands, WaitForTheSeatDoneForADriverAndAPassengerAndItsSkipSeatsAtOnce)
{
	DriveTestVehicle& car = standingCar();
	// Starts without a subject, so the check after enter proves that the command set one.
	script.setSubject(nullptr);
	// The command makes the named character the subject; the vehicle is then its Vehicle role.
	Player player;
	player.setMetatype(kWorldPersonMetatype);
	Player::currentPlayer = &player;
	WaitEnterVehicleCommand* wait = make<WaitEnterVehicleCommand>();
	setText(wait->m_field1, "Player");
	setText(wait->m_field2, "Vehicle");
	wait->enter();
	EXPECT_EQ(script.getSubject(), &player);
	player.setVehicleTarget(&car);
	// False also means that the vehicle was found, since a name that gives nothing ends the wait.
	// It got its target after enter, so the lookup happens at the poll.
	EXPECT_FALSE(wait->poll(40)) << "on foot";
	player.setVehicle(&car);
	EXPECT_FALSE(wait->poll(40)) << "at the door, not seated";
	car.setDriver(&player);
	EXPECT_TRUE(wait->poll(40)) << "the driver";
	// The two ways of being seated are tried apart: the driver's seat is emptied before the
	// passenger flag is set, so either one alone has to end the wait.
	car.setDriver(nullptr);
	player.flags |= Character::kPassengerFlag;
	EXPECT_TRUE(wait->poll(40)) << "a passenger";
	player.flags &= ~Character::kPassengerFlag;
	player.setVehicle(nullptr);
	// The skip finds the vehicle through this target, so it is set again once the player is out.
	player.setVehicleTarget(&car);

	// The skip: both doors shut, in at once, no request left, the mass back.
	player.aiFlags = Character::kAiEnterVehicle | Character::kAiLeaveVehicle;
	// The state of an entry broken off halfway: the vehicle held in place, both doors open and
	// requests pending. The skip has to undo each of these.
	car.makeImmovable();
	car.leftDoorClosed = car.rightDoorClosed = 0;
	wait->skip();
	EXPECT_EQ(player.getVehicle(), &car);
	EXPECT_EQ(car.getDriver(), &player);
	EXPECT_EQ(player.aiFlags, 0u);
	EXPECT_EQ(car.immovable, 0);
	EXPECT_EQ(car.leftDoorClosing + car.rightDoorClosing, 2);
	player.exitVehicleAtOnce(true);

	// Nothing to wait for: done at once, even with a subject from before in another vehicle.
	for (const char* vehicleName : {"Nothing", "Vehicle"})
	{
		// In the second pass "Vehicle" still resolves through the old subject, so it is the
		// missing character that ends the wait.
		player.setVehicleTarget(&car);
		WaitEnterVehicleCommand* none = make<WaitEnterVehicleCommand>();
		setText(none->m_field1, "Nobody");
		setText(none->m_field2, vehicleName);
		none->enter();
		// A failed lookup leaves the old subject in place instead of setting none.
		EXPECT_EQ(script.getSubject(), &player);
		EXPECT_TRUE(none->poll(40)) << vehicleName;
		none->skip();
		EXPECT_EQ(player.getVehicle(), nullptr) << "the skip seats no one";
	}
	Player::currentPlayer = nullptr;
}

TEST_F(VehicleEntryCommands, ExplosionInFullAtTheFirstPollAndLightOnSkip)
{
	// The full effect shows as the explosion the trace hears; the light one as a wreck without it.
	WeaponEvents::setRecording(true);
	for (const bool polled : {true, false})
	{
		DriveTestVehicle& car = standingCar();
		script.setSubject(&car);
		ExplodeVehicleCommand* command = make<ExplodeVehicleCommand>();
		setText(command->m_field1, "Subject");
		command->enter();
		EXPECT_EQ(script.getSubject(), &car);
		// The polled pass goes on to call skip as well, and the count of 1 below shows that the
		// skip adds no second explosion.
		if (polled)
		{
			EXPECT_TRUE(command->poll(40));
		}
		command->skip();
		EXPECT_EQ(car.wrecked, 1) << (polled ? "polled" : "skipped");
		EXPECT_EQ(car.getHealth(), 0);
		// Fetched in each pass so that the counts stay apart. An explosion left over from the
		// polled pass would break the expected 0 of the skipped one.
		const std::vector<WeaponEvents::SExplosion> explosions = WeaponEvents::takeExplosions();
		ASSERT_EQ(explosions.size(), polled ? 1u : 0u) << "one full explosion at the poll, none on the skip";
		if (polled)
		{
			EXPECT_EQ(explosions[0].position, car.getPosition());
		}
	}
	// Recording is global state and would otherwise stay on for the tests that follow.
	WeaponEvents::setRecording(false);
}

TEST_F(VehicleEntryCommands, ChaseBringsTheCharacterIntoPlayInTheVehicleAndItsAbortDespawnsIt)
{
	DriveTestVehicle& car = standingCar();
	Player player;
	player.setMetatype(kWorldPersonMetatype);
	// Neither field says whom to chase; the command takes the current player as the target.
	Player::currentPlayer = &player;
	CommandTestDriver chaser;
	// The character has to start out of play, or the check after enter would prove nothing. The
	// destination and the anchor below are set for the same reason, to be seen cleared.
	ASSERT_FALSE(chaser.isEnabled());
	chaser.hasDestination = 1;
	chaser.anchorObject = &car;
	aim(chaser, car);
	ChasePlayerInVehicleCommand* command = make<ChasePlayerInVehicleCommand>();
	setText(command->m_field1, "Subject");
	setText(command->m_field2, "Vehicle");
	command->enter();
	EXPECT_TRUE(chaser.isEnabled());
	EXPECT_EQ(chaser.getVehicle(), &car);
	EXPECT_EQ(car.getDriver(), &chaser);
	EXPECT_EQ(chaser.target, &player) << "the attack target";
	EXPECT_EQ(chaser.getAssignedTarget(), &player);
	EXPECT_EQ(chaser.anchorObject, nullptr);
	EXPECT_EQ(chaser.hasDestination, 0);
	EXPECT_EQ(chaser.provoked, 1) << "alerted";
	EXPECT_EQ(chaser.moveMode, 1);
	EXPECT_NE(chaser.flags & Character::kFlagLinkedToVehicle, 0u) << "destination mode 3";
	EXPECT_NE(chaser.flags & Character::kFlagBoundToControls, 0u) << "locked in";
	EXPECT_NE(car.vehicleFlags & Vehicle::kLockedForExit, 0u);
	// The abort takes the character out of play again. The test removes its vehicle link itself,
	// before the local is destroyed.
	command->abort();
	EXPECT_FALSE(chaser.isEnabled());
	chaser.setVehicle(nullptr);
	Player::currentPlayer = nullptr;
}

TEST_F(VehicleEntryCommands, ResumeChaseOnlyForAnAlertedNonPlayerWithATarget)
{
	struct SCase
	{
		const char* what;
		bool alerted;
		bool withTarget;
		bool isPlayer;
		bool resumes;
	};
	// The first row meets every condition, and each of the others breaks exactly one, so a failure
	// names the rule that was lost.
	const SCase cases[] = {
		{"alerted with a target", true, true, false, true},
		{"not alerted", false, true, false, false},
		{"no attack target", true, false, false, false},
		{"the player's character", true, true, true, false},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		Player player;
		player.setMetatype(kWorldPersonMetatype);
		CommandTestDriver npc;
		Character& who = c.isPlayer ? static_cast<Character&>(player) : npc;
		Player::currentPlayer = c.isPlayer ? &player : nullptr;
		// All rows sit at the wheel, so being on foot is never the reason that a chase does not
		// resume.
		DriveTestVehicle& car = seatDriver(who);
		CommandTestDriver quarry;
		who.target = c.withTarget ? &quarry : nullptr;
		who.provoked = c.alerted ? 1 : 0;
		script.setSubject(&who);
		ResumeChaseCommand* command = make<ResumeChaseCommand>();
		setText(command->m_field1, "Subject");
		command->enter();
		// A resumed chase copies the attack target into the assigned one, sets move mode 1 and
		// locks the character in. A refused one must show none of these.
		EXPECT_EQ(who.getAssignedTarget() == &quarry, c.resumes);
		EXPECT_EQ(who.moveMode == 1, c.resumes);
		EXPECT_EQ((who.flags & Character::kFlagBoundToControls) != 0, c.resumes);
		EXPECT_EQ((car.vehicleFlags & Vehicle::kLockedForExit) != 0, c.resumes);
		who.setVehicle(nullptr);
		Player::currentPlayer = nullptr;
	}
}

TEST_F(VehicleEntryCommands, ScriptedVehicleSetClearedAndDroppedOnAbort)
{
	DriveTestVehicle& car = standingCar();
	script.setSubject(&car);
	ScriptManager* manager = ScriptManager::getInstance();
	SetScriptedVehicleCommand* set = make<SetScriptedVehicleCommand>();
	set->m_field1 = 1;
	setText(set->m_field2, "Subject");
	set->enter();
	EXPECT_EQ(manager->getScriptedVehicle(), &car);
	set->abort();
	EXPECT_EQ(manager->getScriptedVehicle(), nullptr);
	// Set again after the abort, so that the clearing command has something to clear.
	set->enter();
	SetScriptedVehicleCommand* clear = make<SetScriptedVehicleCommand>();
	setText(clear->m_field2, "Subject");
	clear->enter();
	EXPECT_EQ(manager->getScriptedVehicle(), nullptr) << "the flag clear sets none";
	// A name that gives no vehicle leaves the watched one.
	set->enter();
	LogCapture log(lumora::ELL_WARNING);
	SetScriptedVehicleCommand* wrong = make<SetScriptedVehicleCommand>();
	wrong->m_field1 = 1;
	setText(wrong->m_field2, "Player");
	// Entered twice: the vehicle survives both failures, and the second adds no warning.
	wrong->enter();
	wrong->enter();
	EXPECT_EQ(manager->getScriptedVehicle(), &car);
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u);
}

TEST_F(VehicleEntryCommands, NamesOfTheWrongKindDoNothingAndLogOnce)
{
	DriveTestVehicle& car = standingCar();
	// The character names give a vehicle.
	script.setSubject(&car);
	// Leaves the "Vehicle" role of this subject with nothing to give.
	car.setVehicleTarget(nullptr);
	LogCapture log(lumora::ELL_WARNING);
	SetVehicleLockedForExitCommand* lock = make<SetVehicleLockedForExitCommand>();
	setText(lock->m_field2, "Subject");
	GoToVehicleCommand* go = make<GoToVehicleCommand>();
	setText(go->m_field3, "Subject");
	// The vehicle name is valid here, so the character name is the one that fails. The same holds
	// for the step command below.
	setText(go->m_field4, "Subject");
	LeaveVehicleCommand* leave = make<LeaveVehicleCommand>();
	setText(leave->m_field2, "Subject");
	EnterVehicleCommand* step = make<EnterVehicleCommand>();
	setText(step->m_field2, "Subject");
	setText(step->m_field3, "Subject");
	ChasePlayerInVehicleCommand* chase = make<ChasePlayerInVehicleCommand>();
	setText(chase->m_field1, "Subject");
	ResumeChaseCommand* resume = make<ResumeChaseCommand>();
	setText(resume->m_field1, "Subject");
	// Nine calls per pass make eighteen in all, yet six warnings are expected: one for each
	// command, shared by its enter, skip and abort.
	for (int pass = 0; pass < 2; ++pass)
	{
		lock->enter();
		go->enter();
		go->skip();
		leave->enter();
		leave->skip();
		step->enter();
		chase->enter();
		chase->abort();
		resume->enter();
	}
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 6u) << log.text();
	EXPECT_EQ(car.vehicleFlags, 0u);
	// The chase's abort takes its character out of play. Given a vehicle by mistake, it must leave
	// it enabled.
	EXPECT_TRUE(car.isEnabled());
}

} // namespace vehicleentrycommandtest
