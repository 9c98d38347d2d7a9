// The developer script's door command and the doors in the world trace.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Dev/DevScript.h"
#include "Game/Dev/DevVehicleDoorCommands.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/Vehicles/Car.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/PhysicAttributes.h"
#include "VehicleDoorAnimators.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace vehicledoordevtest
{
//! A named car in the active list of a fresh object manager, with door animators.
class VehicleDoorDev : public ::testing::Test
{
protected:
	// The physics world and the object manager are set up before the car that joins them; the door
	// animators come last because attach needs the finished car.
	void SetUp() override
	{
		PhysicAttributes::createWorld();
		objects = GameObjectManager::createInstance();
		car = new Car();
		car->setName("CarSedan_01");
		car->rootNode = &root;
		car->setFlags(LevelObject::kFlagEnabled | LevelObject::kFlagShown);
		objects->addObject(car, GameObjectManager::kActive);
		doors.attach(*car);
	}
	void TearDown() override
	{
		// The animators belong to doors, so the car's pointers to them are cleared before the
		// manager is destroyed. The manager and the world then go in the reverse order of SetUp.
		car->leftDoorAnimator = car->rightDoorAnimator = nullptr;
		GameObjectManager::destroyInstance();
		PhysicAttributes::destroyWorld();
	}

	// The car only points at this node; as a fixture member it lives until after TearDown.
	lumora::scene::CEmptySceneNode root;
	GameObjectManager* objects = nullptr;
	Car* car = nullptr;
	VehicleDoorAnimators doors;
};

// Each line goes to a fresh script. A good line must give one door command with its side and
// action as numbers; a bad one must fail with a message that names the file, the line and the
// faulty word or the expected form.
TEST_F(VehicleDoorDev, TheDoorLineNamesTheVehicleTheSideAndWhatToDo)
{
	const struct
	{
		const char* line;
		const char* reason; // empty: read
		int left, open;
	} cases[] = {
		{"1 door CarSedan_01 left open", "", 1, 1},
		{"1 door CarSedan_01 right close", "", 0, 0},
		{"1 door CarSedan_01 left", "door takes NAME left|right open|close", 0, 0},
		{"1 door CarSedan_01 left open now", "door takes NAME left|right open|close", 0, 0},
		{"1 door CarSedan_01 up open", "bad door side \"up\" (left or right)", 0, 0},
		{"1 door CarSedan_01 left shut", "bad door action \"shut\" (open or close)", 0, 0},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.line);
		DevScript script;
		std::string error;
		const bool read = script.parse(std::string(c.line) + "\n", "doors.txt", error);
		// Parsing has to succeed exactly when the case has an empty reason.
		EXPECT_EQ(read, c.reason[0] == '\0');
		if (!read)
		{
			EXPECT_EQ(error, std::string("doors.txt: line 1: ") + c.reason);
			continue;
		}
		const DevScript::SCommand& command = script.all().at(0);
		EXPECT_EQ(command.command, DevScript::EC_DOOR);
		EXPECT_EQ(command.name, "CarSedan_01");
		// The side travels in amount and the action in kind: "left open" gives 1 and 1, "right
		// close" gives 0 and 0.
		EXPECT_EQ(command.amount, c.left);
		EXPECT_EQ(command.kind, c.open);
	}
}

// The commands are run by hand between the trace updates, so the frame numbers in the rows come
// from the update calls and not from the numbers that start the script lines.
TEST_F(VehicleDoorDev, TheTraceFollowsADoorTheCommandOpensAndCloses)
{
	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("doors.csv"), error)) << error;
	DevScript script;
	ASSERT_TRUE(script.parse("1 door CarSedan_01 left open\n3 door CarSedan_01 left close\n", "doors.txt", error)) << error;
	const std::vector<DevScript::SCommand> commands = script.all();

	// Frame 0 is taken before any command and records both doors as closed.
	trace.update(0);
	EXPECT_TRUE(DevVehicleDoorCommands::run(commands[0]));
	trace.update(1);
	// 1100 ms is more than the 1000 ms of the opening clip, so the clip ends and the door changes
	// from opening to open before frame 2.
	doors.advanceBy(1100);
	trace.update(2);
	EXPECT_TRUE(DevVehicleDoorCommands::run(commands[1]));
	trace.update(3);
	doors.advanceBy(1100);
	trace.update(4);
	// The trace is closed before its file is read back.
	trace.close();
	const std::string text = dir.read("doors.csv");
	const std::vector<std::string> rows = {"0,CarSedan_01,doorL,closed",  "0,CarSedan_01,doorR,closed",
										   "1,CarSedan_01,doorL,opening", "2,CarSedan_01,doorL,open",
										   "3,CarSedan_01,doorL,closing", "4,CarSedan_01,doorL,closed"};
	// The newline is part of the search, so a row with "opening" cannot pass for "open".
	for (const std::string& row : rows)
		EXPECT_NE(text.find(row + "\n"), std::string::npos) << row << "\n" << text;
	// The lone "o" covers both "open" and "opening".
	EXPECT_EQ(text.find("CarSedan_01,doorR,o"), std::string::npos) << "the right door stays shut";

	LogCapture log(lumora::ELL_WARNING);
	// Only the name differs from a command that worked, so the unknown vehicle alone explains the
	// refusal and the warning.
	DevScript::SCommand missing = commands[0];
	missing.name = "Taxi_99";
	EXPECT_FALSE(DevVehicleDoorCommands::run(missing));
	EXPECT_TRUE(log.contains("Taxi_99")) << log.text();
}
} // namespace vehicledoordevtest
