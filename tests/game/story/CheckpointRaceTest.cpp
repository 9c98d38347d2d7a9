// The checkpoint race: positions, checkpoints, the finish and how a race is lost.

#include <gtest/gtest.h>

#include "Game/Characters/Character.h"
#include "Game/Vehicles/Car.h"
#include "Game/Menus/MenuManager.h"
#include "game/support/PackMenus.h"
#include "Game/Story/CheckpointRace.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/Path.h"
#include "fixtures/LogCapture.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace checkpointracetest
{
using lumora::core::vector3df;

//! A player in a car on a four-point path along x, both markers in the level, two opponents in
//! cars on their own paths.
class CheckpointRaceTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The manager has to exist before the markers are added. The race is never handed the two
		// markers, so their names and their place in the manager's lists are what lead it to them.
		objects = GameObjectManager::createInstance();
		marker.setName("CheckpointRace_dummy");
		finish.setName("CheckpointRaceEnd_dummy");
		for (LevelObject* object : {&marker, &finish})
			objects->addObject(object, GameObjectManager::kActive);
		for (float x : {0.0f, 1000.0f, 2000.0f, 3000.0f})
			path.addPoint(vector3df(x, 0.0f, 0.0f));
		opponentPath.addPoint(vector3df(0.0f, 100.0f, 0.0f));
		opponentPath.addPoint(vector3df(3000.0f, 100.0f, 0.0f));
		player.vehicle = &playerCar;
		race.playerOverride = &player;
		for (int i = 0; i < 2; i++)
		{
			// The "or" promotes the flags to int, so the result is cast back to 16 bits.
			rivals[i].vehicle = &rivalCars[i];
			rivals[i].setFlags(static_cast<std::uint16_t>(rivals[i].getFlags() | LevelObject::kFlagEnabled));
		}
	}
	void TearDown() override
	{
		// The markers are members of the fixture, so they leave the manager's lists before the
		// manager is destroyed.
		for (LevelObject* object : {&marker, &finish})
			objects->takeOutOfLists(object);
		GameObjectManager::destroyInstance();
	}
	void startWithRivals(int count)
	{
		// A failed ASSERT returns from this helper only: the race then stays unstarted while the
		// calling test goes on.
		for (int i = 0; i < count; i++)
			ASSERT_TRUE(race.addOpponent(&rivals[i], &opponentPath, 36.0f));
		race.start(&path);
		race.setRacing();
	}
	void placeRacer(Character& racer, float x, float y = 0.0f)
	{
		// A racer and its car keep separate positions, so both are moved; a racer without a
		// vehicle moves alone.
		racer.setPosition(vector3df(x, y, 0.0f));
		if (LevelObject* car = racer.getVehicle())
			car->setPosition(vector3df(x, y, 0.0f));
	}

public:
	// The lost-race table's cases reach into the fixture.
	GameObjectManager* objects = nullptr;
	LevelObject marker, finish, playerCar, rivalCars[2];
	Path path, opponentPath;
	Character player, rivals[2];
	CheckpointRace race;
	menus_test::SPackMenus menusUp;
};

TEST(CheckpointRaceYaw, FacesTheNextPointInWholeDegrees)
{
	struct SCase
	{
		vector3df next;
		bool turns;
		int yaw;
	};
	// The angle runs from +y towards +x, wraps into 0 to 359 and is cut, not rounded: (3, 4) lies
	// at 36.87 degrees and gives 36, (-3, 4) at -36.87, which wraps to 323.13 and gives 323.
	const SCase cases[] = {
		{vector3df(3, 4, 0), true, 36},
		{vector3df(-3, 4, 0), true, 323},
		{vector3df(0, 5, 0), true, 0},
		{vector3df(0, 0, 7), false, -1}, // an equal point in the plane keeps the rotation
	};
	for (const SCase& c : cases)
	{
		// No heading is -1, so a yaw that was never written shows up.
		int yaw = -1;
		EXPECT_EQ(CheckpointRace::markerYaw(vector3df(0, 0, 0), c.next, yaw), c.turns);
		EXPECT_EQ(yaw, c.yaw) << c.next.X << "," << c.next.Y;
	}
}

TEST_F(CheckpointRaceTest, StartPlacesTheMarkerAtTheFirstPointAndResetsTheRacer)
{
	startWithRivals(0);
	EXPECT_EQ(race.getMarker(), &marker);
	EXPECT_EQ(marker.getPosition(), vector3df(0, 0, 0));
	EXPECT_TRUE(marker.isEnabled());
	EXPECT_EQ(player.pathIndex, 0);
	EXPECT_EQ(race.getPlayerRacer().lastCheckpoint, -1);
	EXPECT_EQ(race.getState(), 2);
}

TEST_F(CheckpointRaceTest, PositionCountsOpponentsAheadByCheckpointsThenDistance)
{
	startWithRivals(2);
	placeRacer(player, 0.0f);
	// Once the marker moves to x 1000, both rivals are about 1503 units from it (1500 along x, 100
	// along y). The player is then 100 away at x 900 and 3000 away at x -2000, which gives first
	// and last place.
	placeRacer(rivals[0], 2500.0f, 100.0f);
	placeRacer(rivals[1], 2500.0f, 100.0f);
	ASSERT_TRUE(race.update()); // the player passes point 0
	EXPECT_EQ(race.getPlayerRacer().checkpointsPassed, 1);
	EXPECT_EQ(player.pathIndex, 1);
	EXPECT_EQ(marker.getPosition(), vector3df(1000, 0, 0));
	placeRacer(player, 900.0f);
	ASSERT_TRUE(race.update());
	EXPECT_EQ(menus_test::hudText(19), "1/3") << "more checkpoints and nearer the marker";
	placeRacer(player, -2000.0f);
	ASSERT_TRUE(race.update());
	EXPECT_EQ(menus_test::hudText(19), "3/3") << "farther from the marker than both";
}

TEST_F(CheckpointRaceTest, TheSecondToLastPointBringsTheFinishMarker)
{
	auto* node = new lumora::scene::CEmptySceneNode();
	marker.setSceneNode(node);
	// Gives up the creating reference; the marker's own keeps the node alive for the visibility
	// check below.
	node->drop();
	startWithRivals(0);
	// Each update passes the point the player stands on. Indices 0 and 1 leave the finish
	// disabled; index 2, the second to last of four, enables it.
	for (float x : {0.0f, 1000.0f})
	{
		placeRacer(player, x);
		ASSERT_TRUE(race.update());
	}
	EXPECT_FALSE(finish.isEnabled());
	placeRacer(player, 2000.0f);
	ASSERT_TRUE(race.update());
	EXPECT_EQ(player.pathIndex, 3);
	EXPECT_TRUE(finish.isEnabled());
	EXPECT_EQ(finish.getPosition(), vector3df(3000, 0, 0));
	EXPECT_EQ(marker.getPosition(), vector3df(3000, 0, 0));
	EXPECT_FALSE(node->isVisible()) << "the finish marker stands in for the checkpoint marker";
	placeRacer(player, 3000.0f);
	// The update that passes the last point still returns true; the win is reported by the next
	// one, which returns false.
	ASSERT_TRUE(race.update());
	EXPECT_FALSE(race.update());
	EXPECT_TRUE(race.isWon());
	EXPECT_EQ(race.getState(), 3);
	EXPECT_EQ(race.getPlayerRacer().checkpointsPassed, 4);
	marker.setSceneNode(nullptr);
}

TEST_F(CheckpointRaceTest, RaceIsLost)
{
	struct SCase
	{
		const char* what;
		void (*setUp)(CheckpointRaceTest&);
		// Whether the first update after the set-up still returns true; the second returns false
		// in each case.
		bool firstUpdateRuns;
	};
	const SCase cases[] = {
		{"an opponent at its path's end", [](CheckpointRaceTest& t) { t.rivals[0].pathIndex = 2; }, true},
		{"the player out of the vehicle", [](CheckpointRaceTest& t) { t.player.vehicle = nullptr; }, false},
		{"the player without a path", [](CheckpointRaceTest& t) { t.player.clearPath(); }, false},
	};
	for (const SCase& c : cases)
	{
		// Stopping empties the opponents of the previous case, so that each case races exactly
		// one, and the vehicle is put back because a case may have cleared it.
		race.stop();
		player.vehicle = &playerCar;
		startWithRivals(1);
		// Far from point 0, the player passes no checkpoint, so the case's own change decides the
		// outcome.
		placeRacer(player, -5000.0f);
		// Applied after the start, which resets the player's path index and would undo a change
		// made earlier.
		c.setUp(*this);
		EXPECT_EQ(race.update(), c.firstUpdateRuns) << c.what;
		EXPECT_FALSE(race.update()) << c.what;
		EXPECT_FALSE(race.isWon()) << c.what;
		EXPECT_EQ(race.getState(), 3) << c.what;
	}
}

TEST_F(CheckpointRaceTest, MissingMarkersOrPointsLoseAtOnce)
{
	objects->takeOutOfLists(&marker);
	objects->takeOutOfLists(&finish);
	Path empty;
	LogCapture log(lumora::ELL_WARNING);
	race.start(&empty);
	race.start(&empty); // the countdown starts twice
	EXPECT_EQ(race.getMarker(), nullptr);
	EXPECT_FALSE(race.update());
	EXPECT_FALSE(race.update());
	EXPECT_FALSE(race.isWon());
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 2u) << "the missing markers and the loss, once each: " << log.text();
	// TearDown takes both markers out of the lists, so they go back in first.
	objects->addObject(&marker, GameObjectManager::kActive);
	objects->addObject(&finish, GameObjectManager::kActive);
}

TEST_F(CheckpointRaceTest, AFourthOpponentIsNotAddedAndStopEmptiesTheRace)
{
	Character more[2];
	EXPECT_FALSE(race.addOpponent(nullptr, &opponentPath, 40.0f));
	// The fourth call also returns true although only three opponents are kept; false is seen here
	// only for a null character.
	for (Character* c : {&rivals[0], &rivals[1], &more[0], &more[1]})
		EXPECT_TRUE(race.addOpponent(c, &opponentPath, 36.0f));
	EXPECT_EQ(race.getOpponentCount(), 3);
	EXPECT_EQ(race.getOpponent(2).character, &more[0]);
	// Also lets go of the local characters, which are destroyed before the fixture's race.
	race.stop();
	EXPECT_EQ(race.getOpponentCount(), 0);
	EXPECT_EQ(race.getState(), 0);
	EXPECT_EQ(rivals[0].path, nullptr);
}

//! An opponent that counts the resets the race gives it.
class CountingRival : public Character
{
public:
	void onEvent(int code) override
	{
		// Counts every event whatever its code, then lets the base class handle it.
		resets++;
		Character::onEvent(code);
	}
	int resets = 0;
};

TEST_F(CheckpointRaceTest, OpponentsCatchUpLockedInUntilStopResetsThem)
{
	CountingRival rival;
	Car car;
	rival.vehicle = &car;
	ASSERT_TRUE(race.addOpponent(&rival, &opponentPath, 72.0f));
	EXPECT_NE(rival.flags & Character::kFlagScript, 0u) << "the catch-up flag";
	EXPECT_NE(car.vehicleFlags & Vehicle::kLockedForExit, 0u);
	EXPECT_NE(car.vehicleFlags & 0x20000000u, 0u);
	// The cap is given in km/h and kept in metres per second: 72 / 3.6 = 20.
	EXPECT_FLOAT_EQ(car.cruiseSpeed, 20.0f);
	EXPECT_EQ(rival.path, &opponentPath);
	race.stop();
	EXPECT_EQ(rival.resets, 1);
	EXPECT_EQ(car.vehicleFlags & Vehicle::kLockedForExit, 0u);
	EXPECT_EQ(rival.path, nullptr);
	race.stop();
	EXPECT_EQ(rival.resets, 1) << "a second stop reaches no opponent";
	// The car is declared after the rival and so destroyed first; the rival must not keep a
	// pointer to it.
	rival.vehicle = nullptr;
}

// The opponents' routine drives from the moment they are added: the countdown holds their cars at
// the line (a cap of 0) and the start gives each its own cap back.
TEST_F(CheckpointRaceTest, TheCountdownHoldsTheOpponentsUntilTheStart)
{
	CountingRival rivalsHere[2];
	Car cars[2];
	const float kmh[2] = {72.0f, 36.0f};
	for (int i = 0; i < 2; ++i)
	{
		rivalsHere[i].vehicle = &cars[i];
		ASSERT_TRUE(race.addOpponent(&rivalsHere[i], &opponentPath, kmh[i]));
	}
	race.setCountdown();
	EXPECT_EQ(race.getState(), 1);
	for (const Car& car : cars)
		EXPECT_EQ(car.cruiseSpeed, 0.0f);
	race.setRacing();
	EXPECT_EQ(race.getState(), 2);
	EXPECT_FLOAT_EQ(cars[0].cruiseSpeed, 20.0f);
	EXPECT_FLOAT_EQ(cars[1].cruiseSpeed, 10.0f);
	race.stop();
	for (CountingRival& rival : rivalsHere)
		rival.vehicle = nullptr;
}

TEST_F(CheckpointRaceTest, ForgottenObjectsAreNotReachedAgain)
{
	startWithRivals(2);
	// Forgetting a car drops the opponent that drives it, and the one behind moves down to index
	// 0.
	race.forgetObject(&rivalCars[0]);
	EXPECT_EQ(race.getOpponentCount(), 1);
	EXPECT_EQ(race.getOpponent(0).character, &rivals[1]);
	race.forgetObject(&marker);
	// With the checkpoint marker forgotten, the finish marker is returned in its place, yet the
	// race no longer runs.
	EXPECT_EQ(race.getMarker(), &finish);
	EXPECT_FALSE(race.update());
}

} // namespace checkpointracetest
