// A container written by the description tool, drawn through the collada layer on Mesa's OpenGL ES
// 1.1 with the fixed-function driver: a described lit pass, material colours and normals light a
// quad as worked out by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "fixtures/GLTestContext.h"
#include "fixtures/TempDir.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora_collada/gl/FixedGLColladaSupport.h"

using namespace lumora;

namespace
{
constexpr int kDescribedViewSize = 64;

// A quad facing the camera at x 0.5 to 2.5, lit head-on by a point light far down the camera's
// axis, in a material that only reflects diffuse light.
const char* const kLitQuad = R"(effect lit
  technique t lit noculling
end
material paint lit
  color diffuse 200 100 50 255
  color ambient 0 0 0 255
  color specular 0 0 0 255
  color emission 0 0 0 255
end
geometry facing
  positions 0.5 -1 0  2.5 -1 0  0.5 1 0  2.5 1 0
  normals 0 0 -1  0 0 -1  0 0 -1  0 0 -1
  part triangles 0 1 2 2 1 3
end
light lamp point 255 128 255 255 1 1 0 0
node quad
  geometry facing paint
end
node light
  position 0 0 -1000
  light lamp
end
)";
} // namespace

TEST(DescribedScenePixels, ADescribedLitMaterialIsLitByTheDescribedLight)
{
	GLTestContext context(kDescribedViewSize, kDescribedViewSize);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	ASSERT_NE(video::CFixedGLProcSet::getSystem(), nullptr);

	TempDir dir;
	ASSERT_TRUE(dir.write("lit.txt", kLitQuad));
	const std::string command =
		std::string("'") + BDAEWRITE_PATH + "' '" + dir.file("lit.txt") + "' '" + dir.file("lit.bdae") + "'";
	ASSERT_EQ(std::system(command.c_str()), 0) << command;

	SCreationParameters parameters;
	parameters.DriverType = 2;
	parameters.WindowWidth = kDescribedViewSize;
	parameters.WindowHeight = kDescribedViewSize;
	auto* device = new fixedglcollada::GLColladaDevice(dir, parameters);
	ASSERT_TRUE(device->Initialised);
	video::IVideoDriver* driver = device->getVideoDriver();
	auto* manager = new scene::CSceneManager(driver, nullptr, nullptr, nullptr, nullptr);
	collada::CRootSceneNode* root = collada::CColladaDatabase::constructScene(driver, "lit.bdae", false, nullptr);
	ASSERT_NE(root, nullptr);
	manager->getRootSceneNode()->addChild(root);
	root->drop();
	// x 1.5 at depth 5 lands at pixel 22.
	fixedglcollada::drawFromMinusFive(*manager, *driver);

	// The light's (255, 128, 255) / 255 times the material's diffuse (200, 100, 50), head-on.
	EXPECT_TRUE(fixedglcollada::near(context.pixel(22, 32), 200, 50, 50)) << "the quad's middle";
	EXPECT_TRUE(fixedglcollada::near(context.pixel(41, 32), 0, 0, 255)) << "beside the quad";

	manager->drop();
	device->drop();
}
