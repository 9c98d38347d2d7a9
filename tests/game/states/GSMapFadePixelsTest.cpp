// The pause map's black fades on Mesa's OpenGL ES 1.1 driver in a 480 x 320 pbuffer over a white
// frame, drawn by the state's overlay through the engine's 2D driver: half way through the fade
// out, nothing while the map is open, and half way back in.
#include <gtest/gtest.h>

#include "Core/Application.h"
#include "Game/Menus/MenuManager.h"
#include "Game/States/GSMap.h"
#include "StateMachine/State.h"
#include "StateMachine/StateMachine.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/TempDir.h"
#include "game/support/PackMenus.h"
#include "game/support/PixelsStage.h"
#include "lumora/video/IVideoDriver.h"

namespace gsmapfadepixelstest
{
constexpr int kWidth = 480;
constexpr int kHeight = 320;

struct SPlay : State
{
	void Enter(StateMachine&) override {}
	void Exit(StateMachine&) override {}
	void Update(StateMachine&) override {}
};

class GSMapFadePixels : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
		ASSERT_TRUE(default_effects::write(dir.path()));
		lumora::SCreationParameters parameters;
		parameters.DriverType = 2;
		parameters.WindowWidth = kWidth;
		parameters.WindowHeight = kHeight;
		Application::ForgetInstance();
		app = new pixelsstage::PixelsApplication();
		auto* device = new pixelsstage::Scene2DGLDevice(dir, parameters);
		ASSERT_TRUE(device->Initialised);
		driver = device->getVideoDriver();
		app->SetDevice(device);
		device->drop();
		GSMap::SetSkipFade(false);
		StateMachine::GetInstance().PushState(new SPlay());
	}
	void TearDown() override
	{
		StateMachine& machine = StateMachine::GetInstance();
		while (machine.GetStateCount() > 0)
			machine.PopState();
		MenuManager::getInstance().closeAllMenus(true);
		GSMap::ForgetSavedTexts();
		delete app;
		Application::ForgetInstance();
	}

	//! A white frame with the top state's overlay over it; the grey at three points of the screen.
	int drawnGrey()
	{
		driver->setClearColor(lumora::video::SColor(0xFFFFFFFFu));
		driver->beginScene();
		driver->clearBuffers(-1);
		driver->beginScene2D();
		StateMachine::GetInstance().RenderOverlay();
		driver->endScene2D();
		driver->endScene();
		const auto p = context.pixel(kWidth / 2, kHeight / 2);
		EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << pixelsstage::describe(p);
		for (const auto& corner : {context.pixel(2, 2), context.pixel(kWidth - 3, kHeight - 3)})
			EXPECT_EQ(corner[0], p[0]) << "the fade covers the whole screen";
		return p[0];
	}

	GLTestContext context{kWidth, kHeight};
	TempDir dir;
	Application* app = nullptr;
	lumora::video::IVideoDriver* driver = nullptr;
	menus_test::SPackMenus menusUp;
};

TEST_F(GSMapFadePixels, TheFadesDarkenTheFrameByTheirAlphaAndTheOpenMapDrawsNone)
{
	StateMachine& machine = StateMachine::GetInstance();
	GSMap* map = new GSMap();
	machine.PushState(map);
	machine.Update(75);
	ASSERT_EQ(map->getFlowPhase(), GSMap::EP_FADE_OUT);
	EXPECT_NEAR(drawnGrey(), 127, 1) << "75 ms into the 150 ms fade out";

	machine.Update(75);
	ASSERT_EQ(map->getFlowPhase(), GSMap::EP_MENU);
	EXPECT_NEAR(drawnGrey(), 255, 1) << "the open map draws no fade";

	MenuManager::getInstance().closeAllMenus(true);
	machine.Update(16);
	ASSERT_EQ(map->getFlowPhase(), GSMap::EP_FADE_IN);
	machine.Update(175);
	ASSERT_EQ(map->getFlowTimeLeft(), 175);
	EXPECT_NEAR(drawnGrey(), 128, 1) << "175 ms left of the 350 ms fade in";
}
} // namespace gsmapfadepixelstest
