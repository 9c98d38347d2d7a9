// The script layer's black fades on Mesa's OpenGL ES 1.1 driver in a pbuffer, over a white frame:
// the script fade at alpha 128 and the mission's fade-in half way through its 1000 ms.
#include <gtest/gtest.h>

#include "Core/Application.h"
#include "Game/Menus/MenuManager.h"
#include "game/support/PackMenus.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/TempDir.h"
#include "game/scripts/support/MissionListFile.h"
#include "game/support/PixelsStage.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/IVideoDriver.h"

namespace missionfadepixelstest
{
constexpr int kWidth = 480;
constexpr int kHeight = 320;

using FadeGLDevice = pixelsstage::Scene2DGLDevice;

class MissionFadePixels : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// A failed assertion here skips the test body, yet TearDown still runs, perhaps with a
		// null app, which delete accepts.
		ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
		ASSERT_TRUE(default_effects::write(dir.path()));
		lumora::SCreationParameters parameters;
		parameters.DriverType = 2;
		parameters.WindowWidth = kWidth;
		parameters.WindowHeight = kHeight;
		Application::ForgetInstance();
		app = new pixelsstage::PixelsApplication();
		auto* device = new FadeGLDevice(dir, parameters);
		ASSERT_TRUE(device->Initialised);
		driver = device->getVideoDriver();
		app->SetDevice(device);
		device->drop();
		scripts->clearFullScreenFade();
	}
	void TearDown() override
	{
		// The script and story managers are singletons that outlive the fixture, so a fade or a
		// mission list left in them would reach the next test.
		scripts->clearFullScreenFade();
		missions().clear();
		missions().load(nullptr);
		delete app;
		Application::ForgetInstance();
	}
	static MissionManager& missions() { return StoryManager::getInstance()->getMissionManager(); }

	//! A white frame with the script layer over it; the grey at the middle of the screen.
	int drawnGrey()
	{
		// Over white, a black fill of alpha n leaves 255 - n in each channel: 128 gives 127, and
		// 127 gives 128.
		driver->setClearColor(lumora::video::SColor(0xFFFFFFFFu));
		driver->beginScene();
		driver->clearBuffers(-1);
		driver->beginScene2D();
		scripts->draw();
		driver->endScene2D();
		driver->endScene();
		const auto p = context.pixel(kWidth / 2, kHeight / 2);
		EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << pixelsstage::describe(p);
		return p[0];
	}

	// Declared first, so the context exists before SetUp creates the device and is destroyed after
	// the other members.
	GLTestContext context{kWidth, kHeight};
	TempDir dir;
	Application* app = nullptr;
	lumora::video::IVideoDriver* driver = nullptr;
	ScriptManager* scripts = ScriptManager::getInstance();
	menus_test::SPackMenus menusUp;
};

TEST_F(MissionFadePixels, TheScriptFadeAndTheMissionFadeInDarkenTheFrameByTheirAlpha)
{
	EXPECT_NEAR(drawnGrey(), 255, 2) << "no fade, no mission: the frame stays white";
	scripts->setFade(1000, 128);
	EXPECT_NEAR(drawnGrey(), 127, 2);
	// With the script fade still on, the later grey could not be put down to the mission alone.
	scripts->clearFullScreenFade();

	ASSERT_TRUE(dir.write("Missions.gmap", missionlist::bytes({{500, 1, 1, 1}})));
	missions().load("./Missions.gmap");
	ASSERT_EQ(missions().getMissionCount(), 1);
	ASSERT_TRUE(missions().start(0, -1, false));
	// At most 200 steps of 33 ms, 6600 ms in all, so a mission that misses the fade-in ends at the
	// assertion below and not in an endless loop.
	for (int i = 0; i < 200 && missions().getState() != EMS_FADE_IN; ++i)
		missions().update(33);
	ASSERT_EQ(missions().getState(), EMS_FADE_IN);
	missions().update(500);
	// Checked before the pixel, so that a wrong timer and a wrong drawing fail at different lines.
	ASSERT_EQ(missions().getFadeAlpha(), 127);
	EXPECT_NEAR(drawnGrey(), 128, 2);
}
} // namespace missionfadepixelstest
