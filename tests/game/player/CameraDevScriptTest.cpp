// The dev script's camera lines: "camera off" and "camera-mode MODE [NAME] [SECONDS]", read and run.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CameraRig.h"
#include "Game/Dev/DevCameraMode.h"
#include "Game/Dev/DevScript.h"

namespace cameradevscripttest
{
using namespace camerarig;

// Feeds one-line scripts to the parser and checks the command that falls due or the exact error
// text, then runs camera modes against a live manager. The parsing tests need no camera. The last
// test takes the rig's fixture and compares what apply() returns with the manager's state
// afterwards.
TEST(CameraDevScript, ReadsCameraOffAndTheModeSwitches)
{
	struct SCase
	{
		const char* line;
		DevScript::E_COMMAND command;
		int mode;
		const char* name;
		float seconds;
	};
	// The last two fields are optional and told apart by content: "0 0.3" gives an empty name and
	// 0.3 s, while "3 Cam_Fountain" gives the name and 0 s.
	const SCase cases[] = {
		{"3 camera off", DevScript::EC_CAMERA_OFF, 0, "", 0.0f},
		{"3 camera-mode 3 Cam_Fountain", DevScript::EC_CAMERA_MODE, 3, "Cam_Fountain", 0.0f},
		{"3 camera-mode 0", DevScript::EC_CAMERA_MODE, 0, "", 0.0f},
		{"3 camera-mode 0 0.3", DevScript::EC_CAMERA_MODE, 0, "", 0.3f},
		{"3 camera-mode 1 Car_01 -1", DevScript::EC_CAMERA_MODE, 1, "Car_01", -1.0f},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.line);
		DevScript script;
		std::string error;
		ASSERT_TRUE(script.parse(std::string(c.line) + "\n", "cam.txt", error)) << error;
		// The 3 matches the number that opens each line, so the one command parsed is due here.
		const std::vector<DevScript::SCommand> due = script.takeDue(3);
		ASSERT_EQ(due.size(), 1u);
		EXPECT_EQ(due[0].command, c.command);
		EXPECT_EQ(due[0].cameraMode, c.mode);
		EXPECT_EQ(due[0].name, c.name);
		EXPECT_FLOAT_EQ(due[0].blendSeconds, c.seconds);
	}
}

TEST(CameraDevScript, RefusesBadModeLines)
{
	const char* const lines[][2] = {
		{"1 camera-mode\n", "cam.txt: line 1: camera-mode takes MODE [NAME] [SECONDS]"},
		{"1 camera-mode 6\n", "cam.txt: line 1: bad camera mode \"6\" (0 to 5)"},
		{"1 camera-mode -1\n", "cam.txt: line 1: bad camera mode \"-1\" (0 to 5)"},
		{"1 camera-mode 3\n", "cam.txt: line 1: camera-mode 3 takes the camera object's NAME"},
		{"1 camera-mode 0 Velko_00 soon\n", "cam.txt: line 1: bad blend seconds \"soon\""},
		{"1 camera-mode 0 Velko_00 nan\n", "cam.txt: line 1: bad blend seconds \"nan\""},
	};
	for (const auto& line : lines)
	{
		DevScript script;
		std::string error;
		EXPECT_FALSE(script.parse(line[0], "cam.txt", error)) << line[0];
		EXPECT_EQ(error, line[1]);
		// A refused line must leave no half-read command behind in the script.
		EXPECT_TRUE(script.empty());
	}
}

class CameraDevMode : public ::testing::Test, public CameraFixture
{
};

TEST_F(CameraDevMode, ModeThreeNeedsACameraObjectAndOthersFollowTheNamedObject)
{
	FakeCharacter& walker = character(vector3df(100, 0, 0));
	// Mode 3 is refused although a character is passed, and the null camera below shows that no
	// switch was begun.
	EXPECT_FALSE(DevCameraMode::apply(CameraManager::EM_PLACED, &walker, "PedM_01", 0.0f));
	EXPECT_EQ(manager()->getCurrentCamera(), nullptr);
	EXPECT_FALSE(DevCameraMode::apply(CameraManager::EM_ON_FOOT, nullptr, "Nobody", 0.0f));
	EXPECT_TRUE(DevCameraMode::apply(CameraManager::EM_ON_FOOT, &walker, "PedM_01", -1.0f));
	EXPECT_TRUE(manager()->isCurrentMode(CameraManager::EM_ON_FOOT));
	EXPECT_EQ(manager()->getCurrentTargetObject(), &walker);
}
} // namespace cameradevscripttest
