/*
 * Checks two developer tools against a car and the game clock: the world trace, which writes rows
 * on the car's lamp pairs, and the script command that sets the hour. The fixture hangs plain
 * empty nodes on the car's three light pairs, so a test lights a lamp by showing its node. The
 * trace test changes lamps between updates and then reads the closed file back. The clock test
 * parses script text, takes the commands due at each tick, runs them and reads the global clock,
 * which TearDown resets.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Dev/DevClockCommands.h"
#include "Game/Dev/DevScript.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/Vehicles/Car.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/World/GameObjectManager.h"
#include "fixtures/TempDir.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace vehiclelightsdevtest
{
//! A named car with lamps on empty nodes in the active list of a fresh object manager.
class VehicleLightsDev : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The manager has to exist before SetUp can add the car to its active list.
		objects = GameObjectManager::createInstance();
		car = new Car();
		car->setName("CarSedan_01");
		car->setFlags(LevelObject::kFlagEnabled | LevelObject::kFlagShown);
		EffectPair* pairs[3] = {&car->headlights, &car->brakeLights, &car->reverseLights};
		for (int p = 0; p < 3; ++p)
			for (int k = 0; k < 2; ++k)
			{
				lamps[p][k].setVisible(false);
				pairs[p]->instances[k] = &lamps[p][k];
			}
		objects->addObject(car, GameObjectManager::kActive);
	}
	void TearDown() override
	{
		// The lamps are members of the fixture, not heap nodes, so the car's pairs let go of them
		// before the manager is destroyed.
		for (EffectPair* pair : {&car->headlights, &car->brakeLights, &car->reverseLights})
			*pair = EffectPair();
		GameObjectManager::destroyInstance();
		gDayNightCycle.reset();
	}

	// The first index is the pair in the order head, brake, reverse; the second is the lamp within
	// it.
	lumora::scene::CEmptySceneNode lamps[3][2];
	GameObjectManager* objects = nullptr;
	Car* car = nullptr;
};

TEST_F(VehicleLightsDev, TheTraceShowsWhichLampsAreLit)
{
	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("lamps.csv"), error)) << error;
	trace.update(1);
	lamps[0][1].setVisible(true);
	lamps[1][0].setVisible(true);
	trace.update(2);
	lamps[0][1].setVisible(false);
	lamps[2][1].setVisible(true);
	trace.update(3);
	trace.close();
	const std::string text = dir.read("lamps.csv");
	// Tick 1 reports all three pairs as dark. After that a pair gets a row when its state changes,
	// and one lit lamp of the two is enough for a 1.
	const std::vector<std::string> rows = {"1,CarSedan_01,head,0",	"1,CarSedan_01,brake,0", "1,CarSedan_01,reverse,0",
										   "2,CarSedan_01,head,1",	"2,CarSedan_01,brake,1", "3,CarSedan_01,head,0",
										   "3,CarSedan_01,reverse,1"};
	for (const std::string& row : rows)
		EXPECT_NE(text.find(row + "\n"), std::string::npos) << row << "\n" << text;
	EXPECT_EQ(text.find("3,CarSedan_01,brake"), std::string::npos) << text;
}

TEST_F(VehicleLightsDev, HourSetsTheGameClockAndBadHoursAreRefused)
{
	DevScript script;
	std::string error;
	ASSERT_TRUE(script.parse("1 hour 20\n2 hour 0\n3 hour 05\n", "clock.txt", error)) << error;
	const int hours[3] = {20, 0, 5};
	for (int tick = 1; tick <= 3; ++tick)
	{
		const std::vector<DevScript::SCommand> due = script.takeDue(tick);
		ASSERT_EQ(due.size(), 1u);
		EXPECT_EQ(due[0].command, DevScript::EC_HOUR);
		DevClockCommands::run(due[0]);
		EXPECT_EQ(gDayNightCycle.getHour(), hours[tick - 1]);
	}

	// In order: no hour, one past the last hour 23, a negative, a fraction, a second number, and a
	// value far out of range.
	const char* const bad[] = {"1 hour\n", "1 hour 24\n", "1 hour -1\n", "1 hour 7.5\n", "1 hour 12 30\n", "1 hour 999\n"};
	for (const char* line : bad)
	{
		EXPECT_FALSE(script.parse(line, "clock.txt", error)) << line;
		EXPECT_EQ(error.rfind("clock.txt: line 1: ", 0), 0u) << error;
	}
}
} // namespace vehiclelightsdevtest
