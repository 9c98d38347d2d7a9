/*
 * Checks the fills that a mission's fades send to the driver, by reading recorded calls instead of
 * pixels. The fixture builds an application on a recording device and loads a one-mission list
 * written to a temporary directory. The test then steps the mission by hand through fade-out,
 * title, fade-in and running, and draws at chosen points.
 */
#include <string>

#include <gtest/gtest.h>

#include "Core/Application.h"
#include "Game/Menus/MenuManager.h"
#include "game/support/PackMenus.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/RecordingDriver.h"
#include "fixtures/StubDevice.h"
#include "fixtures/TempDir.h"
#include "lumora/video/C2DDriver.h"

// Named after the file: the tests share unity batches.
namespace missiondrawtest
{
class RecordingDevice : public StubDevice
{
public:
	RecordingDevice()
	{
		Driver = new RecordingDriver();
		VideoDriver = Driver;
		Driver2D = new lumora::video::C2DDriver(Driver);
	}
	RecordingDriver* Driver;
};

class DrawApplication : public Application
{
};

//! One mission in a temporary list, drawn through an application whose driver records its calls.
class MissionDrawTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Application::ForgetInstance();
		app = new DrawApplication();
		device = new RecordingDevice();
		app->SetDevice(device);
		// The tests go on using this pointer after the drop, so they rely on the application to
		// keep the device alive until TearDown deletes it.
		device->drop();
		ScriptManager::getInstance()->skipRequested = false;
		RecordWriter out;
		out.writeInt32(1);
		out.writeInt32(500).writeInt32(1).writeInt32(1).writeString("Contact");
		for (int i = 0; i < 7; ++i)
			out.writeInt32(1);
		dir.write("Missions.gmap", out.bytes());
		missions.load(dir.file("Missions.gmap").c_str());
	}
	void TearDown() override
	{
		missions.clear();
		delete app;
		Application::ForgetInstance();
	}

	//! The black fills of one draw, as "draw2DRectangle AARRGGBB 0 0 w h".
	int fills(const std::string& argb)
	{
		// Older calls go first, so the count covers this one draw.
		device->Driver->Calls.clear();
		missions.draw();
		const lumora::core::dimension2d<std::int32_t> size = device->Driver->getCurrentRenderTargetSize();
		return device->Driver->count("draw2DRectangle " + argb + " 0 0 " + std::to_string(size.Width) + " " +
			std::to_string(size.Height));
	}

	TempDir dir;
	DrawApplication* app = nullptr;
	RecordingDevice* device = nullptr;
	MissionManager missions;
	menus_test::SPackMenus menusUp;
};

TEST_F(MissionDrawTest, TheFadesFillTheScreenWithBlackOfTheTimersAlpha)
{
	ASSERT_TRUE(missions.start(0, -1, false));
	EXPECT_EQ(fills("FF000000"), 0) << "the fade to black starts clear";
	missions.update(250);
	// 250 of 500 ms is 127.5 of 255 and is drawn as 0x80; half way through the 1000 ms fade-in it
	// is 0x7F, and the two add up to 255.
	EXPECT_EQ(fills("80000000"), 1);
	missions.update(250);
	ASSERT_EQ(missions.getState(), EMS_TITLE);
	// fills counts one exact call, so a draw that must record nothing at all is made directly.
	device->Driver->Calls.clear();
	missions.draw();
	EXPECT_TRUE(device->Driver->Calls.empty()) << "the title draws no fill";
	missions.update(3000);
	ASSERT_EQ(missions.getState(), EMS_FADE_IN);
	EXPECT_EQ(fills("FF000000"), 1);
	missions.update(500);
	EXPECT_EQ(fills("7F000000"), 1);
	missions.update(500);
	ASSERT_EQ(missions.getState(), EMS_RUNNING);
	device->Driver->Calls.clear();
	missions.draw();
	EXPECT_TRUE(device->Driver->Calls.empty());
}
} // namespace missiondrawtest
