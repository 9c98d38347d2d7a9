// The HUD manager's layouts drawn from the pack's HUD sheet on Mesa's OpenGL ES 1.1 driver in a
// pbuffer, over a known clear colour, at the design size and at twice it: an idle button shows
// at the fade's floor of 100 over the clear colour, a pressed one in its own colour.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Core/Application.h"
#include "Data/ASprite/ASprite.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/support/PixelsStage.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/HudElement.h"
#include "Game/HUD/Elements/TouchButton.h"
#include "Game/Menus/MenuManager.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/IVideoDriver.h"
#include "samplepack/HudSheetLayout.h"
#include "Utils/Tweak/TweakGlobals.h"

namespace hudpixelstest
{
namespace hs = hud_sheet;

constexpr std::uint8_t kClear[3] = {20, 60, 100};
constexpr int kIdleAlpha = 100;
constexpr int kTolerance = 2;

using HudGLDevice = pixelsstage::Scene2DGLDevice;

//! An application on a GL device of the size over a folder holding the pack's HUD sheet, and the
//! HUD built over it.
class HudStage
{
public:
	HudStage(int width, int height) : context(width, height)
	{
		if (!context.valid() || !default_effects::write(dir.path()) ||
			!dir.write("huds.bsprite", samplePackBytes(hs::kSheetFile)) || !dir.write("huds.png", samplePackBytes(hs::kSheetImage)))
			return;
		lumora::SCreationParameters parameters;
		parameters.DriverType = 2;
		parameters.WindowWidth = width;
		parameters.WindowHeight = height;
		Application::ForgetInstance();
		app = new pixelsstage::PixelsApplication();
		auto* device = new HudGLDevice(dir, parameters);
		if (!device->Initialised)
		{
			device->drop();
			return;
		}
		driver = device->getVideoDriver();
		app->SetDevice(device);
		device->drop();
		hud = std::make_unique<CHudManager>();
		hud->init();
		MenuManager::getInstance().closeAllMenus(true);
	}
	~HudStage()
	{
		hud.reset();
		delete app;
		Application::ForgetInstance();
	}
	bool ready() const { return hud != nullptr && hud->getSheet() != nullptr && hud->getSheet()->hasData(); }

	//! One frame: the HUD's update, then its widgets in the overlay order over the clear colour,
	//! between the batch's clear and flush as the application draws them.
	void draw()
	{
		hud->Update(33.0);
		driver->setClearColor(lumora::video::SColor(kClear[0], kClear[1], kClear[2], 255));
		driver->beginScene();
		driver->clearBuffers(-1);
		ASprite::clearBatch();
		driver->beginScene2D();
		for (HudElement* widget : hud->getWidgets())
			widget->Render2D();
		for (HudElement* widget : hud->drawnReadOuts())
			widget->Render2D();
		ASprite::flushBatch();
		driver->endScene2D();
		driver->endScene();
	}
	//! The pixel at a design point, scaled to the target.
	std::array<std::uint8_t, 4> at(int x, int y) const
	{
		return context.pixel(x * context.width() / 480, y * context.height() / 320);
	}

	GLTestContext context;
	TempDir dir;
	Application* app = nullptr;
	lumora::video::IVideoDriver* driver = nullptr;
	std::unique_ptr<CHudManager> hud;
};

int idle(std::uint8_t colour, std::uint8_t clear)
{
	return (kIdleAlpha * colour + (255 - kIdleAlpha) * clear) / 255;
}

::testing::AssertionResult reads(const std::array<std::uint8_t, 4>& p, int r, int g, int b)
{
	if (pixelsstage::near(p, r, g, b, kTolerance))
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << pixelsstage::describe(p) << " for " << r << " " << g << " " << b;
}

::testing::AssertionResult readsIdle(const std::array<std::uint8_t, 4>& p, const std::uint8_t (&c)[4])
{
	return reads(p, idle(c[0], kClear[0]), idle(c[1], kClear[1]), idle(c[2], kClear[2]));
}

// Drawn one by one, and through the sheet's batch at the design size (the batch's flush sets no
// transformation of its own: it draws in the units of whatever the last direct draw set).
TEST(HudPixels, TheLayoutsDrawTheirButtonsIdleFadedAndPressedInTheirOwnColour)
{
	const bool savedOptim = gUseDraw2dOptim;
	for (const int scale : {1, 2, -1})
	{
		gUseDraw2dOptim = scale < 0;
		const int size = scale < 0 ? -scale : scale;
		SCOPED_TRACE(std::to_string(480 * size) + (gUseDraw2dOptim ? " batched" : ""));
		HudStage stage(480 * size, 320 * size);
		ASSERT_TRUE(stage.context.valid()) << "no EGL pbuffer context";
		ASSERT_TRUE(stage.ready()) << "the pack's HUD sheet";
		CHudManager& hud = *stage.hud;

		hud.refreshLayout();
		stage.draw();
		EXPECT_TRUE(readsIdle(stage.at(24, 256), hs::kJoystickBase.Colour)) << "the base beside the knob";
		EXPECT_TRUE(readsIdle(stage.at(432, 272), hs::kFireButton.Colour));
		EXPECT_TRUE(reads(stage.at(440, 192), kClear[0], kClear[1], kClear[2])) << "no pedal on foot";

		hud.getFireButton()->press(0);
		stage.draw();
		const auto& fire = hs::kFireButton.Colour;
		EXPECT_TRUE(reads(stage.at(432, 272), fire[0], fire[1], fire[2])) << "pressed: opaque";

		hud.useCarLayout();
		stage.draw();
		EXPECT_TRUE(readsIdle(stage.at(440, 192), hs::kAccelerateC.Colour));
		EXPECT_TRUE(reads(stage.at(24, 256), kClear[0], kClear[1], kClear[2])) << "tilt steers: no joystick";
		EXPECT_TRUE(reads(stage.at(432, 272), kClear[0], kClear[1], kClear[2])) << "the fire button went with the layout";
		hud.getAccelerateC()->press(0);
		stage.draw();
		const auto& pedal = hs::kAccelerateC.Colour;
		EXPECT_TRUE(reads(stage.at(440, 192), pedal[0], pedal[1], pedal[2]));
	}
	gUseDraw2dOptim = savedOptim;
}
} // namespace hudpixelstest
