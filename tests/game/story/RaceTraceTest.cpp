/*
 * Drives one checkpoint race by hand, from countdown through racing to stop, and calls the world
 * trace's update with a tick number between the steps. It then closes the trace, reads the CSV
 * back and compares its race rows, in order, with an exact list.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Dev/WorldTrace.h"
#include "Game/Characters/Character.h"
#include "Game/Story/CheckpointRace.h"
#include "Game/Story/StoryManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/Path.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"

namespace racetracetest
{
using lumora::core::vector3df;

// The commas on both sides make race match as a whole cell, so a row like "2,racer,state,1" would
// be left out.
std::vector<std::string> raceRows(const std::string& csv)
{
	std::vector<std::string> rows;
	std::istringstream lines(csv);
	for (std::string line; std::getline(lines, line);)
		if (line.find(",race,") != std::string::npos)
			rows.push_back(line);
	return rows;
}

TEST(RaceTrace, StaysSilentUntilARaceThenFollowsItsStateFinishersAndCheckpoints)
{
	LogCapture quiet(lumora::ELL_WARNING);
	GameObjectManager* objects = GameObjectManager::createInstance();
	LevelObject marker, car;
	marker.setName("CheckpointRace_dummy");
	objects->addObject(&marker, GameObjectManager::kActive);
	Path path;
	for (float x : {0.0f, 1000.0f, 2000.0f})
		path.addPoint(vector3df(x, 0.0f, 0.0f));
	Character player;
	player.vehicle = &car;
	CheckpointRace& race = StoryManager::getInstance()->getRace();
	race.playerOverride = &player;

	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("race.csv"), error)) << error;
	trace.update(1);
	race.start(&path);
	race.setCountdown();
	trace.update(2);
	race.setRacing();
	trace.update(3);
	ASSERT_TRUE(race.update()); // through point 0 at the start line
	trace.update(4);
	trace.update(5);
	race.stop();
	trace.update(6);
	trace.close();
	// A value gets a row only when it changes: ticks 1 and 5 add none, and finishers stays 0 after
	// tick 2, so stopping at tick 6 writes just the state and the checkpoints.
	const std::vector<std::string> expected = {"2,race,state,1", "2,race,finishers,0", "2,race,checkpoints,0",
											   "3,race,state,2", "4,race,checkpoints,1", "6,race,state,0",
											   "6,race,checkpoints,0"};
	EXPECT_EQ(raceRows(dir.read("race.csv")), expected) << dir.read("race.csv");

	// The race belongs to the StoryManager singleton and outlives this test, so it must drop its
	// pointers to the local player and marker.
	race.playerOverride = nullptr;
	race.forgetObject(&marker);
	objects->takeOutOfLists(&marker);
	GameObjectManager::destroyInstance();
}

} // namespace racetracetest
