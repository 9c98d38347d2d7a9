// What a vehicle does when a driver takes the wheel and leaves it, and whom it lets in.
#include <memory>

#include <gtest/gtest.h>

#include "Game/Characters/Character.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Player/Player.h"
#include "Game/Trail/TrailManager.h"
#include "Game/World/GameObjectManager.h"
#include "VehicleDriveFixture.h"
#include "fixtures/LogCapture.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace vehicleenteringtest
{
// Makes mPlayer the current player for the length of a test, so a vehicle can tell the player's
// driver from the computer's.
class VehicleEntering : public VehicleDriveTest
{
protected:
	void SetUp() override
	{
		VehicleDriveTest::SetUp();
		mPlayerBefore = Player::currentPlayer;
		Player::currentPlayer = &mPlayer;
	}
	void TearDown() override
	{
		// The global must be put back, because mPlayer dies with the fixture and the next test
		// would find a dangling pointer.
		Player::currentPlayer = mPlayerBefore;
		VehicleDriveTest::TearDown();
	}

	Player mPlayer;
	// Stands for a driver who is not the current player, so that the vehicle takes its other
	// branch.
	Character mComputer;
	Player* mPlayerBefore = nullptr;
};

TEST_F(VehicleEntering, APlayersDriverStartsTheEngineAndTakesTheDamageItselfAnyDriverDrives)
{
	const struct
	{
		bool player;
		int vulnerable, command, startRpm, starting;
	} cases[] = {{true, 0, 1, 6000, 1}, {false, Vehicle::kFlagVulnerable, 0, 0, 0}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.player ? "player" : "computer");
		DriveTestVehicle& v = addVehicle();
		// Set before both rounds: the player's entry has to clear the flag, and the computer's has
		// to leave it as it is.
		v.setFlags(static_cast<std::uint16_t>(v.getFlags() | Vehicle::kFlagVulnerable));
		v.maxRpm = 6000;
		// The hold, the drift and the marker start with values other than their resting ones,
		// otherwise the checks below would pass without any reset.
		v.collisionHold = 1;
		v.drift = 0.5f;
		v.vehicleFlags = Vehicle::kPlayerMarker;
		v.setDriver(c.player ? static_cast<LevelObject*>(&mPlayer) : &mComputer);
		v.onDriverEnter();
		EXPECT_EQ(v.getFlags() & Vehicle::kFlagVulnerable, c.vulnerable);
		EXPECT_EQ(v.engineSoundCommand, c.command);
		EXPECT_EQ(v.startRpm, c.startRpm);
		EXPECT_EQ(v.engineStarting, c.starting);
		EXPECT_EQ(v.vehicleFlags, Vehicle::kDriven | Vehicle::kPlayerMarker) << "the marker bit stays";
		EXPECT_EQ(v.collisionHold, 0);
		EXPECT_EQ(v.drift, 0.0f);
	}
}

TEST_F(VehicleEntering, ThePlayerTakingTheWheelOfAVehicleWithoutAStatisticNumberSaysSoOnce)
{
	// A number of -1 means that the vehicle has none. The warning needs both that and the player
	// at the wheel, so the other two rows expect silence.
	const struct
	{
		bool player;
		int number;
		size_t lines;
	} cases[] = {{true, -1, 1}, {true, 5, 0}, {false, -1, 0}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(testing::Message() << (c.player ? "player" : "computer") << " " << c.number);
		DriveTestVehicle& v = addVehicle();
		v.statsModel = c.number;
		v.setDriver(c.player ? static_cast<LevelObject*>(&mPlayer) : &mComputer);
		// Capturing starts only after the set-up, so that lines logged by addVehicle or setDriver
		// are not counted.
		LogCapture log(lumora::ELL_WARNING);
		v.onDriverEnter();
		EXPECT_EQ(log.count(lumora::ELL_WARNING), c.lines) << log.text();
		EXPECT_EQ(log.contains("vehicles-driven statistic"), c.lines != 0) << log.text();
	}
}

TEST_F(VehicleEntering, LeavingStopsTheEngineButNotTheFireHidesTheWheelsAndZeroesTheInputs)
{
	const struct
	{
		bool player;
		// Whether leaving gives the skid trails back: it does for the player, while a computer
		// driver's wheels keep theirs.
		bool trailsGiven;
	} cases[] = {{true, true}, {false, false}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.player ? "player" : "computer");
		DriveTestVehicle& v = addVehicle();
		TrailManager pool(4);
		lumora::scene::CEmptySceneNode effects[4];
		for (int i = 0; i < 4; ++i)
		{
			effects[i].setVisible(true);
			v.wheels[i].effectNode = &effects[i];
			// Only wheels 0 and 1 hold a trail, so the exit also meets wheels without one.
			v.wheels[i].skidTrail = i < 2 ? pool.acquire() : nullptr;
		}
		v.setDriver(c.player ? static_cast<LevelObject*>(&mPlayer) : &mComputer);
		v.onDriverEnter();
		// Set by hand because a computer driver's entry leaves the command at 0, and the stop
		// would not show in that round.
		v.engineSoundCommand = 1;
		v.fireSoundPlaying = 1;
		v.fireSoundSlot = 2;
		v.steerInput = v.throttleInput = v.auxInputValue = 0.7f;
		v.onDriverExit();
		EXPECT_EQ(v.engineSoundCommand, 0) << "the engine sound was stopped";
		EXPECT_EQ(v.fireSoundPlaying, 1) << "the fire sound plays on";
		EXPECT_EQ(v.fireSoundSlot, 2);
		for (int i = 0; i < 4; ++i)
		{
			EXPECT_FALSE(effects[i].isVisible()) << i;
			// A wheel ends without a trail either because the exit gave it back or because it
			// never had one (wheels 2 and 3).
			EXPECT_EQ(v.wheels[i].skidTrail == nullptr, c.trailsGiven || i >= 2) << i;
			// The nodes and the pool are locals of this round, and the vehicle must not point at
			// them once they are gone.
			v.wheels[i].effectNode = nullptr;
			v.wheels[i].skidTrail = nullptr;
		}
		EXPECT_EQ(v.vehicleFlags & Vehicle::kDriven, 0u);
		// The player's entry takes this flag away, so finding it set in that round shows that the
		// exit restores it.
		EXPECT_NE(v.getFlags() & Vehicle::kFlagVulnerable, 0);
		EXPECT_EQ(v.steerInput, 0.0f);
		EXPECT_EQ(v.throttleInput, 0.0f);
		EXPECT_EQ(v.auxInputValue, 0.0f);
	}
}

TEST_F(VehicleEntering, WhoMayGetIn)
{
	FactionsManager* factions = FactionsManager::getInstance();
	ASSERT_NE(factions, nullptr);
	// The walker belongs to faction 1, which makes faction 2 hostile and faction 3 friendly. The
	// manager is shared, so both relations go back to 0 at the end of the test.
	factions->setRelation(1, 2, -1);
	factions->setRelation(1, 3, 1);
	enum E_DRIVER
	{
		EMPTY,
		HOSTILE,
		FRIENDLY
	};
	// Metatype 20 is a sedan, 59 a police car (set B).
	const struct
	{
		const char* what;
		int metatype;
		int health;
		bool sunk;
		E_DRIVER driver;
		// Matters only when somebody sits at the wheel; the empty rows leave it false and may
		// still be entered.
		bool gaveUp;
		bool answer;
	} cases[] = {
		{"an empty car", 20, 100, false, EMPTY, false, true},
		{"a dead car", 20, 0, false, EMPTY, false, false},
		{"a sunk car", 20, 100, true, EMPTY, false, false},
		{"a sunk police car", 59, 100, true, EMPTY, false, true},
		{"a car whose driver did not give up", 20, 100, false, HOSTILE, false, false},
		{"a car whose driver gave up", 20, 100, false, HOSTILE, true, true},
		{"a car whose friendly driver gave up", 20, 100, false, FRIENDLY, true, true},
		{"a police car of a hostile driver who gave up", 59, 100, false, HOSTILE, true, false},
		{"a police car of a friendly driver who gave up", 59, 100, false, FRIENDLY, true, true},
		{"a police car of a friendly driver who did not give up", 59, 100, false, FRIENDLY, false, false},
		{"a dead car whose driver gave up", 20, 0, false, FRIENDLY, true, false},
	};
	Character walker;
	walker.faction = 1;
	Character driver;
	// Health comes first: a dead car refuses everyone, even when its driver gave up. Sinking
	// closes the sedan but not the police car. A driver must have given up before anyone else gets
	// in, and for the police car he must also be friendly to the walker.
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.what);
		DriveTestVehicle& v = addVehicle();
		v.setMetatype(c.metatype);
		v.setHealth(c.health);
		v.sunk = c.sunk ? 1 : 0;
		// The empty rows get faction 3 as well, which has no effect since no driver is put in.
		driver.faction = c.driver == HOSTILE ? 2 : 3;
		driver.gaveUp = c.gaveUp ? 1 : 0;
		v.setDriver(c.driver == EMPTY ? nullptr : &driver);
		EXPECT_EQ(v.canBeEnteredBy(&walker), c.answer);
		// The one driver object serves all rows and is a local, so each vehicle has to let go of
		// it.
		v.setDriver(nullptr);
	}
	factions->setRelation(1, 2, 0);
	factions->setRelation(1, 3, 0);
}

TEST_F(VehicleEntering, ReleasingTheCharacterLinksLeavesNoOneNamingTheVehicle)
{
	GameObjectManager* objects = GameObjectManager::createInstance();
	DriveTestVehicle& v = addVehicle();
	// The second vehicle is the counter-check: links to it must survive, which shows that the
	// release compares the pointer and does not simply clear every link.
	DriveTestVehicle& other = addVehicle(1000.0f, 0.0f);
	// The manager owns the characters of its lists.
	Character& rider = *new Character();
	Character& escort = *new Character();
	Character& bystander = *new Character();
	for (Character* c : {&rider, &escort, &bystander})
		objects->addObject(c, GameObjectManager::kActive);
	rider.setVehicle(&v);
	rider.ownVehicle = &v;
	rider.reservedVehicle = &v;
	// This pair links both ways: the escort targets the vehicle and the vehicle is reserved by the
	// escort.
	escort.setVehicleTarget(&v);
	v.setReservedBy(&escort);
	bystander.ownVehicle = &other;
	bystander.setVehicle(&other);
	mPlayer.setVehicle(&v);
	mPlayer.flags |= Player::kInVehicleFlag;
	mPlayer.setLinkedVehicle(&v);
	mPlayer.setRentedVehicle(&v);
	mPlayer.vehicleToEnter = &v;
	mPlayer.setLockedTarget(&v);
	// The rider and the player walk through the vehicle's shapes; the bystander through another's.
	rider.ignoredCollisionObject = &v;
	// The shape belongs to the vehicle's body, so without a body there is none to ignore.
	rider.ignoredCollisionShape = v.body != nullptr ? v.body->GetShapeList() : nullptr;
	// The player gets the object without a shape, so the release has to work from the object
	// alone.
	mPlayer.ignoredCollisionObject = &v;
	bystander.ignoredCollisionObject = &other;
	bystander.ignoredCollisionShape = other.body != nullptr ? other.body->GetShapeList() : nullptr;

	v.releaseCharacterLinks();
	EXPECT_EQ(rider.ignoredCollisionObject, nullptr);
	EXPECT_EQ(rider.ignoredCollisionShape, nullptr);
	EXPECT_EQ(mPlayer.ignoredCollisionObject, nullptr);
	EXPECT_EQ(bystander.ignoredCollisionObject, &other);
	EXPECT_NE(bystander.ignoredCollisionShape, nullptr);
	EXPECT_EQ(rider.getVehicle(), nullptr);
	EXPECT_EQ(rider.ownVehicle, nullptr);
	EXPECT_EQ(rider.reservedVehicle, nullptr);
	EXPECT_EQ(escort.getVehicleTarget(), nullptr) << "the vehicle's own character lets go of it";
	EXPECT_EQ(bystander.ownVehicle, &other) << "another vehicle's links stay";
	EXPECT_EQ(bystander.getVehicle(), &other);
	EXPECT_EQ(mPlayer.getCurrentVehicle(), nullptr);
	// Clearing the current vehicle is not enough: the flag has to go with it, or the player would
	// count as riding in nothing.
	EXPECT_EQ(mPlayer.flags & Player::kInVehicleFlag, 0u);
	EXPECT_EQ(mPlayer.linkedVehicle, nullptr);
	EXPECT_EQ(mPlayer.playerVehicle, nullptr);
	EXPECT_EQ(mPlayer.vehicleToEnter, nullptr);
	EXPECT_EQ(mPlayer.getTarget(), nullptr);
	// This also frees the three characters, so every check on them has to come before it.
	GameObjectManager::destroyInstance();
}
} // namespace vehicleenteringtest
