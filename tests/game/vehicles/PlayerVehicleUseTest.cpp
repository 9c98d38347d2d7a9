// The player's vehicles: the exit kind, its own vehicle, the vehicle button and the count of
// vehicles taken.
#include <gtest/gtest.h>

#include "Game/Scripts/ScriptManager.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "VehicleUseFixture.h"

// Any one of three conditions turns a normal exit into a jump: a speed above 18 km/h, no wheel on
// the ground at a height of 300 or more, or water below. The cases sit on both sides of each
// limit, and metatype 58 shows a vehicle that is left normally over water.
TEST_F(VehicleUseTest, LeavingFastHighOrOverWaterJumpsOut)
{
	struct SCase
	{
		const char* what;
		float kmh;
		bool airborne;
		float baseHeight;
		bool overWater;
		int metatype;
		std::uint32_t exit;
	};
	const int car = movementrig::kCarMetatype;
	const SCase cases[] = {
		{"at 18", 18.0f, false, 0.0f, false, car, Character::kAiLeaveVehicle},
		{"above 18", 18.5f, false, 0.0f, false, car, Character::kAiJumpOut},
		{"airborne at 299", 0.0f, true, 299.0f, false, car, Character::kAiLeaveVehicle},
		{"airborne at 300", 0.0f, true, 300.0f, false, car, Character::kAiJumpOut},
		{"high but on its wheels", 0.0f, false, 400.0f, false, car, Character::kAiLeaveVehicle},
		{"over water", 0.0f, false, 0.0f, true, car, Character::kAiJumpOut},
		{"over water, set B", 0.0f, false, 0.0f, true, 58, Character::kAiLeaveVehicle},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		RideVehicle& v = ride({0, 0, c.baseHeight});
		v.setMetatype(c.metatype);
		// The speed field is in metres per second: 18 km/h is stored as 5.
		v.speed = c.kmh / 3.6f;
		// Height alone is not enough for a jump. The case at 400 keeps its wheels grounded and
		// expects the normal exit.
		for (int i = 0; i < v.wheelCount; ++i)
			v.wheels[i].grounded = c.airborne ? 0 : 1;
		if (c.overWater)
		{
			// Water is recognised by the navigation group in the vehicle's physic record, so a
			// single record with the special group is enough here.
			auto* attributes = new PhysicAttributes;
			attributes->create(1, nullptr, false);
			attributes->records[0].navGroup = static_cast<std::uint16_t>(Character::specialNavGroup);
			v.setPhysicAttributes(attributes);
		}
		Player& p = player({0, 0, 0});
		p.setVehicle(&v);
		p.flags |= Character::kDriverFlag;
		p.leaveVehicle(false);
		// The whole flag word is compared, so no other AI flag may be set beside the exit kind.
		EXPECT_EQ(p.aiFlags, c.exit);
		EXPECT_EQ(p.seatSide, 2);
		EXPECT_EQ(p.getVehicleTarget(), &v);
	}
}

// Boarding the vehicle already held in playerVehicle clears its marker but leaves its category at
// 3. Boarding a different one changes that one's category from 3 to 17 and makes it the new
// playerVehicle.
TEST_F(VehicleUseTest, TheOwnVehicleLosesItsMarkerAndKeepsItsCountedCategory)
{
	RideVehicle& own = ride({0, 0, 0});
	own.setCountedCategory(3);
	Player& p = player({0, 0, 0});
	p.playerVehicle = &own;
	// Set by hand before boarding, so that the cleared bit below proves something.
	own.vehicleFlags |= Vehicle::kPlayerMarker;
	p.setVehicle(&own);
	EXPECT_EQ(own.vehicleFlags & Vehicle::kPlayerMarker, 0u);
	EXPECT_EQ(own.getCountedCategory(), 3);
	EXPECT_EQ(p.playerVehicle, &own);
	// Another vehicle counts as the player's from now on.
	RideVehicle& other = ride({1000, 0, 0});
	other.setCountedCategory(3);
	p.setVehicle(&other);
	EXPECT_EQ(other.getCountedCategory(), 17);
	EXPECT_EQ(p.playerVehicle, &other);
}

// The count goes to 1 on the first call and stays there: the second call finds a vehicle already
// entered, the marked one is noted as entered but not counted, and null is accepted without effect
// on the count.
TEST_F(VehicleUseTest, TakingOneVehicleTwiceCountsOne)
{
	RideVehicle& first = ride({0, 0, 0});
	RideVehicle& marked = ride({1000, 0, 0});
	marked.vehicleFlags |= Vehicle::kPlayerMarker;
	Player& p = player({0, 0, 0});
	p.takeOverVehicle(&first);
	p.takeOverVehicle(&first);
	p.takeOverVehicle(&marked);
	p.takeOverVehicle(nullptr);
	EXPECT_EQ(p.vehiclesTaken, 1);
	EXPECT_NE(first.enteredByPlayer, 0);
	EXPECT_NE(marked.enteredByPlayer, 0);
}

// The same call starts the walk when none is running and cancels it when one is. During a
// cinematic a held button does neither, so both states are tried with inCinematic set and then
// cleared.
TEST_F(VehicleUseTest, TheVehicleButtonStartsAndCancelsTheWalkButNotInACinematicWhenHeld)
{
	ScriptManager* scripts = ScriptManager::getInstance();
	RideVehicle& v = ride({0, 0, 0});
	Player& p = player({-300, 0, 0});
	p.vehicleToEnter = &v;

	scripts->inCinematic = true;
	p.toggleVehicleEntry(true);
	EXPECT_EQ(p.linkedVehicle, nullptr);
	EXPECT_EQ(p.aiFlags & Character::kAiEnterVehicle, 0u);
	scripts->inCinematic = false;

	p.toggleVehicleEntry(true);
	EXPECT_EQ(p.linkedVehicle, &v);
	EXPECT_EQ(p.getVehicleTarget(), &v);
	EXPECT_NE(p.aiFlags & Character::kAiEnterVehicle, 0u);

	// Held in a cinematic the running walk is not cancelled either.
	scripts->inCinematic = true;
	p.toggleVehicleEntry(true);
	EXPECT_EQ(p.linkedVehicle, &v);
	scripts->inCinematic = false;

	// Cancelling clears the offered vehicle too, not just the link, the target and the AI flag.
	p.toggleVehicleEntry(true);
	EXPECT_EQ(p.linkedVehicle, nullptr);
	EXPECT_EQ(p.vehicleToEnter, nullptr);
	EXPECT_EQ(p.getVehicleTarget(), nullptr);
	EXPECT_EQ(p.aiFlags & Character::kAiEnterVehicle, 0u);
}

// Metatype 62 ties weapon slot 4 to the driver's seat: taking the seat unlocks the weapon and
// exitVehicle locks it again.
TEST_F(VehicleUseTest, TheGunVehiclesDriverSeatGivesWeaponFourAndLeavingTakesItBack)
{
	constexpr int kGun = 4;
	RideVehicle& gunCar = ride({0, 0, 0});
	gunCar.setMetatype(62);
	Player& p = player({0, 0, 0});
	WeaponInventory* inventory = p.getInventory();
	ASSERT_NE(inventory, nullptr);
	if (inventory->weapons[kGun] == nullptr)
		inventory->weapons[kGun] = new Weapon();
	// Locked beforehand, so the unlocked state checked below has to come from the calls that
	// follow.
	inventory->weapons[kGun]->lock();
	p.setVehicle(&gunCar);
	p.takeDriverSeat();
	EXPECT_EQ(gunCar.getDriver(), &p);
	EXPECT_FALSE(inventory->weapons[kGun]->isLocked());
	EXPECT_TRUE(Weapon::getSkipNextVehicleGunFlash());
	// The flag is static and would otherwise stay set for later tests in the same process.
	Weapon::setSkipNextVehicleGunFlash(false);
	p.exitVehicle();
	EXPECT_TRUE(inventory->weapons[kGun]->isLocked());
	EXPECT_EQ(p.getVehicle(), nullptr);
}

// The wheel check needs the effect on all wheels, so a single wheel without it gives false, as
// does a null vehicle.
TEST_F(VehicleUseTest, ASunkVehicleLetsThePlayerOutOnlyOnceEveryWheelShowsItsEffect)
{
	RideVehicle& boat = ride({0, 0, 0});
	for (int i = 0; i < boat.wheelCount; ++i)
		boat.wheels[i].effectOn = 1;
	EXPECT_TRUE(Player::everyWheelEffectOn(&boat));
	boat.wheels[2].effectOn = 0;
	EXPECT_FALSE(Player::everyWheelEffectOn(&boat));
	EXPECT_FALSE(Player::everyWheelEffectOn(nullptr));
	// Nothing in the way: out by the driver's door.
	Player& p = player({0, 0, 0});
	p.setVehicle(&boat);
	p.flags |= Character::kDriverFlag;
	// Wheel 2 is still without its effect here and the exit is expected all the same, so the wheel
	// check is separate from this call. Either exit kind is accepted, but the side must be 1.
	p.leaveSunkVehicle();
	EXPECT_EQ(p.seatSide, 1);
	EXPECT_NE(p.aiFlags & (Character::kAiLeaveVehicle | Character::kAiJumpOut), 0u);
}

// The player starts 300 units away and is seated by syncFrom at once, with no walk. The former
// driver is kept aboard: he gets the passenger flag and becomes the one entry in occupants, a list
// that does not include the new driver.
TEST_F(VehicleUseTest, PutStraightIntoAVehicleTheCurrentPlayerTakesTheWheelAndTheDriverMovesOver)
{
	RideVehicle& taxi = ride({0, 0, 0});
	Character& cabbie = person({0, 0, 0}, kOtherFaction);
	taxi.setDriver(&cabbie);
	Player& p = player({-300, 0, 0});
	// The test relies on the fixture's player being the current one, so this is checked before the
	// call.
	ASSERT_EQ(Player::currentPlayer, &p);
	p.syncFrom(&taxi);
	EXPECT_EQ(taxi.getDriver(), &p);
	EXPECT_EQ(p.vehicleToEnter, &taxi);
	EXPECT_EQ(p.getVehicle(), &taxi);
	EXPECT_NE(p.seated, 0);
	EXPECT_NE(cabbie.flags & Character::kPassengerFlag, 0u);
	ASSERT_EQ(taxi.occupants.size(), 1u);
	EXPECT_EQ(taxi.occupants[0], &cabbie);
}
