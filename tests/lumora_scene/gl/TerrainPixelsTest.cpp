// A height-map terrain drawn on Mesa's OpenGL ES 1.1 through the engine's fixed-function driver:
// its interleaved render grid and the indices rebuilt for the frame reach GL where the camera
// predicts.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/ImageFixtures.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/scene/CTerrainSceneNode.h"
#include "lumora_scene/gl/FixedGLSceneSupport.h"

using namespace lumora;

namespace
{
constexpr int kTerrainSize = 64;
} // namespace

TEST(TerrainPixels, AFlatTerrainBelowTheCameraFillsTheLowerScreen)
{
	// The camera looks from z = -5 along +z with 90 degrees of view (see FixedGLScene).
	fixedglscene::FixedGLScene gl(kTerrainSize);
	ASSERT_NE(nullptr, gl.ready()) << "no EGL pbuffer context or fixed-function driver";

	// A black 17 x 17 map (height 0) placed at y = -1 over x -8 to 8 and z -4 to 12.
	auto* terrain = new scene::CTerrainSceneNode(nullptr, -1, 0x20003, 4, scene::ETPS_17,
												 core::vector3d<float>(-8, -1, -4));
	gl.manager->getRootSceneNode()->addChild(terrain);
	terrain->drop();
	terrain->getMesh()->setMaterial(0, fixedglscene::unlitMaterial(gl.driver, "ground", video::SColor(255, 0, 0, 255)),
									nullptr);
	const std::vector<image_fixtures::Bytes> rows(17, image_fixtures::Bytes(17 * 3, 0));
	image_fixtures::Bytes png = image_fixtures::png(17, 17, 8, 2, rows);
	auto* file = new io::CMemoryReadFile(png.data(), static_cast<int>(png.size()), "flat.png", false);
	ASSERT_TRUE(terrain->loadHeightMap(file));
	file->drop();

	gl.drawFrame();

	// Ground at depth d shows 1 / d of the half-screen below the middle: the far edge (d = 17)
	// two pixels down, the near edge (d = 1) at the bottom; above the middle is sky.
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(32, 50), 255, 0, 0)) << "ground ahead";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(4, 60), 255, 0, 0)) << "ground near the left";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(60, 60), 255, 0, 0)) << "ground near the right";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(32, 20), 0, 0, 255)) << "sky";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(32, 31), 0, 0, 255)) << "beyond the far edge";
	EXPECT_EQ(terrain->getIndicesToRender(), 16u * 16u * 6u);
}
