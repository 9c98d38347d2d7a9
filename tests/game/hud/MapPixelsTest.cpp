#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Data/ASprite/ASprite.h"
#include "Game/HUD/Elements/Map.h"
#include "fixtures/BmpWriter.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/TempDir.h"
#include "game/support/PixelsStage.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/IVideoDriver.h"

// The map image drawn on an OpenGL ES 1.1 target: its source rectangle lands where the design
// destination says at the target's scale, and the texture matrix turns it about the followed point.
namespace mappixelstest
{
using MapGLDevice = pixelsstage::Scene2DGLDevice;

//! The city image, 64 x 64 in four quadrants: red top left, green top right, blue bottom left,
//! white bottom right; palettized and run-length coded as the pack writes it.
std::string quadrantMap()
{
	bmp_writer::SBmp bmp;
	bmp.Bits = 8;
	bmp.Compression = 1;
	bmp.Palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
	bmp.Pixels.assign(64, std::vector<std::uint32_t>(64, 0));
	for (int y = 0; y < 64; ++y)
		for (int x = 0; x < 64; ++x)
			bmp.Pixels[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = (y < 32 ? 0u : 2u) + (x < 32 ? 0u : 1u);
	const auto bytes = bmp_writer::write(bmp);
	return std::string(bytes.begin(), bytes.end());
}

TEST(MapPixels, TheMapLandsAtItsScaledDestinationAndTurnsAboutTheFollowedPoint)
{
	struct Case
	{
		const char* what;
		int width, height;
		float angle;
		// Pixels inside the destination's four quarters: top left, top right, bottom left, bottom right.
		int corner[4][3];
	};
	const Case cases[] = {
		{"unturned at 480 x 320", 480, 320, 0.0f, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}},
		{"half a turn", 480, 320, 3.14159265f, {{255, 255, 255}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}}},
		// The heading of a camera looking east: the image's top (north) on the left.
		{"a quarter turn", 480, 320, 1.5707964f, {{0, 255, 0}, {255, 255, 255}, {255, 0, 0}, {0, 0, 255}}},
		{"unturned at 960 x 640, at doubled points", 960, 640, 0.0f,
		 {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.what);
		GLTestContext context(c.width, c.height);
		ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
		TempDir dir;
		ASSERT_TRUE(default_effects::write(dir.path()));
		ASSERT_TRUE(dir.write("minimap_map.bmp", quadrantMap()));
		lumora::SCreationParameters parameters;
		parameters.DriverType = 2;
		parameters.WindowWidth = c.width;
		parameters.WindowHeight = c.height;
		auto* device = new MapGLDevice(dir, parameters);
		ASSERT_TRUE(device->Initialised);
		ASprite::setDevice(device);
		{
			Map& map = *Map::getInstance();
			map.setMapImage(Map::kCityMap);
			ASSERT_NE(map.getTexture(), nullptr);
			// The whole image into 64 x 64 design units at (100, 100).
			map.setSourceRect(0, 0, 64, 64);
			map.setDestination(100, 100);
			map.setFollowedPoint(0.5f, 0.5f);
			map.setZoom(1.0f);
			map.setAngle(c.angle);
			lumora::video::IVideoDriver* driver = device->getVideoDriver();
			driver->setClearColor(lumora::video::SColor(0xFF000000u));
			driver->beginScene();
			driver->clearBuffers(-1);
			driver->beginScene2D();
			map.draw();
			driver->endScene2D();
			driver->endScene();
			const int s = c.width / 480;
			const int points[4][2] = {{110, 110}, {154, 110}, {110, 154}, {154, 154}};
			for (int i = 0; i < 4; ++i)
			{
				const auto p = context.pixel(points[i][0] * s, points[i][1] * s);
				EXPECT_TRUE(pixelsstage::near(p, c.corner[i][0], c.corner[i][1], c.corner[i][2], 8))
					<< "quarter " << i << ": " << pixelsstage::describe(p);
			}
			EXPECT_TRUE(pixelsstage::near(context.pixel(96 * s, 96 * s), 0, 0, 0, 8)) << "nothing outside";
			EXPECT_TRUE(pixelsstage::near(context.pixel(170 * s, 170 * s), 0, 0, 0, 8));
			Map::destroyInstance();
		}
		ASprite::setDevice(nullptr);
		device->drop();
	}
}
} // namespace mappixelstest
