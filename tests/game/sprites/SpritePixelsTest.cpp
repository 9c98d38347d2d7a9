#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Core/SpriteTransform.h"
#include "Data/ASprite/ASprite.h"
#include "fixtures/BspriteWriter.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/ImageFixtures.h"
#include "fixtures/TempDir.h"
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

//! The GL device with the engine's 2D driver over it.
class SpriteGLDevice : public pixelsstage::SceneGLDevice
{
public:
	SpriteGLDevice(const TempDir& dir, const lumora::SCreationParameters& parameters) : SceneGLDevice(dir, parameters)
	{
		if (Initialised)
			Driver2D = new lumora::video::C2DDriver(VideoDriver);
	}
};

std::string redSheetImage()
{
	const std::vector<std::uint8_t> row = [] {
		std::vector<std::uint8_t> r;
		for (int x = 0; x < 64; ++x)
			r.insert(r.end(), {255, 0, 0});
		return r;
	}();
	const auto bytes = image_fixtures::png(64, 64, 8, 2, std::vector<std::vector<std::uint8_t>>(64, row));
	return std::string(bytes.begin(), bytes.end());
}

TEST(SpritePixels, TheStartUpTransformMovesADirectDrawUpAndLeft)
{
	GLTestContext context(kWidth, kHeight);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	TempDir dir;
	ASSERT_TRUE(default_effects::write(dir.path()));
	BspriteWriter sheet;
	sheet.addModule({0, 0, 0, 16, 16});
	ASSERT_TRUE(dir.write("px.bsprite", sheet.build()));
	ASSERT_TRUE(dir.write("px.png", redSheetImage()));
	lumora::SCreationParameters parameters;
	parameters.DriverType = 2;
	parameters.WindowWidth = kWidth;
	parameters.WindowHeight = kHeight;
	auto* device = new SpriteGLDevice(dir, parameters);
	ASSERT_TRUE(device->Initialised);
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
} // namespace spritepixelstest
