#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <brix/InputManager.h>
#include <brix/TouchPad.h>

#include "Core/SpriteTransform.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/Elements/SteeringWheel.h"
#include "Game/HUD/Elements/VirtualJoystick.h"
#include "Data/ASprite/ASprite.h"
#include "fixtures/BspriteWriter.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/ImageFixtures.h"
#include "fixtures/KeptPicture.h"
#include "fixtures/TempDir.h"
#include "game/sprites/SpriteSheetFixture.h"
#include "game/support/PixelsStage.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/IVideoDriver.h"

// A sheet module drawn directly on a 960 x 640 OpenGL ES 1.1 target at sprite scale 2 (four pixels
// to the design unit): the start-up sprite transform moves it 0.375 units, 1.5 pixels, up and
// left. The driver's 2D projection adds its own 0.375 pixels, so the module at design (10, 10)
// starts at 38.875 pixels and first covers column and row 39; with the identity it starts at
// 40.375 and first covers 40. (At scale 1 both cases would first cover pixel 20.)
namespace spritepixelstest
{
constexpr int kWidth = 960;
constexpr int kHeight = 640;

using SpriteGLDevice = pixelsstage::Scene2DGLDevice;

//! A 64 x 64 RGB PNG of one colour, with a 4 x 4 square of another at (x0, y0) when asked.
std::string sheetImage(std::array<std::uint8_t, 3> colour, int x0 = -1, int y0 = -1, std::array<std::uint8_t, 3> mark = {})
{
	std::vector<std::vector<std::uint8_t>> rows(64);
	for (int y = 0; y < 64; ++y)
		for (int x = 0; x < 64; ++x)
		{
			const bool marked = x0 >= 0 && x >= x0 && x < x0 + 4 && y >= y0 && y < y0 + 4;
			const std::array<std::uint8_t, 3>& c = marked ? mark : colour;
			rows[static_cast<std::size_t>(y)].insert(rows[static_cast<std::size_t>(y)].end(), c.begin(), c.end());
		}
	const auto bytes = image_fixtures::png(64, 64, 8, 2, rows);
	return std::string(bytes.begin(), bytes.end());
}

std::string redSheetImage()
{
	return sheetImage({255, 0, 0});
}

//! A GL device of the size over the folder, with the built-in effects written first; null when it
//! does not start.
SpriteGLDevice* openDevice(const TempDir& dir, int width, int height)
{
	if (!default_effects::write(dir.path()))
		return nullptr;
	lumora::SCreationParameters parameters;
	parameters.DriverType = 2;
	parameters.WindowWidth = width;
	parameters.WindowHeight = height;
	auto* device = new SpriteGLDevice(dir, parameters);
	if (!device->Initialised)
	{
		device->drop();
		return nullptr;
	}
	return device;
}

TEST(SpritePixels, TheStartUpTransformMovesADirectDrawUpAndLeft)
{
	GLTestContext context(kWidth, kHeight);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	TempDir dir;
	BspriteWriter sheet;
	sheet.addModule({0, 0, 0, 16, 16});
	ASSERT_TRUE(dir.write("px.bsprite", sheet.build()));
	ASSERT_TRUE(dir.write("px.png", redSheetImage()));
	SpriteGLDevice* device = openDevice(dir, kWidth, kHeight);
	ASSERT_NE(device, nullptr);
	ASprite::setDevice(device);
	const lumora::core::CMatrix4<float> saved = gSpriteTransform;
	{
		ASprite sprite("px.bsprite");
		sprite.setHorizontalOffset(false);
		ASSERT_NE(sprite.getTexture(), nullptr);
		lumora::video::IVideoDriver* driver = device->getVideoDriver();
		struct Case
		{
			bool startUp;
			bool edgeCovered;
		};
		for (const Case c : {Case{true, true}, Case{false, false}})
		{
			SCOPED_TRACE(c.startUp ? "start-up transform" : "identity");
			if (c.startUp)
				WriteSpriteTransform();
			else
				gSpriteTransform = lumora::core::CMatrix4<float>();
			driver->setClearColor(lumora::video::SColor(0xFF000000u));
			driver->beginScene();
			driver->clearBuffers(-1);
			driver->beginScene2D();
			ASprite::s_scale = 2.0f;
			sprite.paintModule(0, 10, 10, 0);
			ASprite::s_scale = 1.0f;
			driver->endScene2D();
			driver->endScene();
			EXPECT_TRUE(pixelsstage::near(context.pixel(50, 50), 255, 0, 0, 8)) << pixelsstage::describe(context.pixel(50, 50));
			EXPECT_TRUE(pixelsstage::near(context.pixel(40, 40), 255, 0, 0, 8));
			EXPECT_EQ(pixelsstage::near(context.pixel(39, 50), 255, 0, 0, 8), c.edgeCovered)
				<< "column 39: " << pixelsstage::describe(context.pixel(39, 50));
			EXPECT_EQ(pixelsstage::near(context.pixel(50, 39), 255, 0, 0, 8), c.edgeCovered)
				<< "row 39: " << pixelsstage::describe(context.pixel(50, 39));
		}
	}
	gSpriteTransform = saved;
	ASprite::setDevice(nullptr);
	device->drop();
}
//! Clears, paints through the callback in the 2D pass and ends the scene.
template <class Paint>
void frame(lumora::video::IVideoDriver* driver, Paint paint)
{
	driver->setClearColor(lumora::video::SColor(0xFF000000u));
	driver->beginScene();
	driver->clearBuffers(-1);
	driver->beginScene2D();
	paint();
	driver->endScene2D();
	driver->endScene();
}

TEST(SpritePixels, AHeldJoystickShowsItsKnobAndAHeldWheelIsTurnedOnScreen)
{
	constexpr int kW = 480, kH = 320;
	GLTestContext context(kW, kH);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	TempDir dir;
	// The image: blue left half (the joystick's base), a red 16 x 16 square at (32, 0) (its knob),
	// white below with a green 4 x 4 mark at (0, 32), the wheel's top-left corner.
	std::vector<std::vector<std::uint8_t>> rows(64);
	for (int y = 0; y < 64; ++y)
		for (int x = 0; x < 64; ++x)
		{
			std::array<std::uint8_t, 3> c = y < 32 ? (x < 32 ? std::array<std::uint8_t, 3>{0, 0, 255}
															  : (x < 48 && y < 16 ? std::array<std::uint8_t, 3>{255, 0, 0}
																				  : std::array<std::uint8_t, 3>{0, 0, 0}))
									   : (x < 4 && y < 36 ? std::array<std::uint8_t, 3>{0, 255, 0}
														  : std::array<std::uint8_t, 3>{255, 255, 255});
			rows[static_cast<std::size_t>(y)].insert(rows[static_cast<std::size_t>(y)].end(), c.begin(), c.end());
		}
	const auto image = image_fixtures::png(64, 64, 8, 2, rows);
	BspriteWriter sheet;
	sheet.addModule({0, 0, 0, 32, 32});  // base
	sheet.addModule({0, 32, 0, 16, 16}); // knob
	sheet.addModule({0, 0, 32, 32, 32}); // wheel
	const std::int16_t places[3][2] = {{40, 200}, {48, 208}, {300, 150}};
	for (int i = 0; i < 3; ++i)
	{
		BspriteWriter::SFrame f;
		f.Modules = {{static_cast<std::uint16_t>(i), places[i][0], places[i][1], 0}};
		sheet.addFrame(f);
	}
	ASSERT_TRUE(dir.write("hud.bsprite", sheet.build()));
	ASSERT_TRUE(dir.write("hud.png", std::string(image.begin(), image.end())));
	SpriteGLDevice* device = openDevice(dir, kW, kH);
	ASSERT_NE(device, nullptr);
	ASprite::setDevice(device);
	const lumora::core::CMatrix4<float> saved = gSpriteTransform;
	gSpriteTransform = lumora::core::CMatrix4<float>();
	{
		ASprite hudSheet("hud.bsprite");
		hudSheet.setHorizontalOffset(false);
		brix::InputManager input;
		MultiTouchHandler handler(input);
		handler.SetVideoDriver(device->getVideoDriver());
		HudElement::setScreenScale(1.0f, 1.0f);
		brix::TouchPad& pad = *input.GetGamepad(0)->GetPad(0);
		lumora::video::IVideoDriver* driver = device->getVideoDriver();

		VirtualJoystick stick(&hudSheet, 0, 1);
		stick.show();
		spritesheettest::drag(handler, pad, 100, 56, 216, 86, 216);
		stick.update(16.0);
		ASSERT_TRUE(stick.isPressed());
		frame(driver, [&] { stick.draw(); });
		EXPECT_TRUE(pixelsstage::near(context.pixel(42, 228), 0, 0, 255, 8)) << pixelsstage::describe(context.pixel(42, 228));
		EXPECT_TRUE(pixelsstage::near(context.pixel(86, 216), 255, 0, 0, 8)) << "the knob 30 units right: "
																			 << pixelsstage::describe(context.pixel(86, 216));
		EXPECT_TRUE(pixelsstage::near(context.pixel(56, 216), 0, 0, 255, 8)) << "the base where the knob rests";
		pad.UpdateFrame(brix::TouchPad::EVT_ENDED, 86, 216);
		handler.Update(16.0);
		stick.update(16.0);

		SteeringWheel wheel(&hudSheet, 2);
		wheel.show();
		handler.Update(16.0);
		spritesheettest::drag(handler, pad, 101, 316, 166, 351, 166);
		wheel.update(16.0);
		ASSERT_TRUE(wheel.isPressed());
		ASSERT_FLOAT_EQ(wheel.getMagnitude(), 0.5f);
		frame(driver, [&] {
			wheel.draw();
			hudSheet.paintModule(1, 10, 10, 0);
		});
		// The mark's centre (302, 152) is (-14, -14) from the module's centre (316, 166); turned
		// 0.5 rad clockwise it lies at (316 - 14 cos + 14 sin, 166 - 14 sin - 14 cos).
		const float c = std::cos(0.5f), s = std::sin(0.5f);
		const int mx = static_cast<int>(316.0f - 14.0f * c + 14.0f * s), my = static_cast<int>(166.0f - 14.0f * s - 14.0f * c);
		EXPECT_TRUE(pixelsstage::near(context.pixel(mx, my), 0, 255, 0, 8))
			<< mx << " " << my << ": " << pixelsstage::describe(context.pixel(mx, my));
		EXPECT_FALSE(pixelsstage::near(context.pixel(302, 152), 0, 255, 0, 8)) << "not where it lies unturned";
		EXPECT_TRUE(pixelsstage::near(context.pixel(18, 18), 255, 0, 0, 8))
			<< "a module painted after the wheel lands unturned: " << pixelsstage::describe(context.pixel(18, 18));
		keepFrameAsPng(context.read(), kW, kH, KESTRANE_TEST_OUTPUT_DIR, "sprite_hud_wheel.png");
	}
	gSpriteTransform = saved;
	ASprite::setDevice(nullptr);
	device->drop();
}
} // namespace spritepixelstest
