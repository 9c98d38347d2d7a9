// Generated shapes drawn by mesh nodes on Mesa's OpenGL ES 1.1 through the engine's fixed-function
// driver, read back at pixels predicted by hand from the camera and the shapes' tables.
//
// Guarded out of the build until the engine's OpenGL ES 1.1 driver replaces its stand-in (which
// draws no 3D geometry): define KESTRANE_GLES1_PIXEL_TESTS, or remove this guard, once it has.
#ifdef KESTRANE_GLES1_PIXEL_TESTS

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/HostSurface.h"
#include "lumora/SCreationParameters.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/DriverCreators.h"
#include "lumora/video/IVideoDriver.h"

using namespace lumora;

namespace
{
constexpr int kSize = 64;

struct SPixel
{
	std::uint8_t r, g, b;
};

SPixel pixelAt(const std::vector<std::uint8_t>& rgba, int x, int y)
{
	const std::size_t at = (static_cast<std::size_t>(y) * kSize + x) * 4;
	return SPixel{rgba[at], rgba[at + 1], rgba[at + 2]};
}

bool isWhite(SPixel p) { return p.r > 240 && p.g > 240 && p.b > 240; }
bool isClearBlue(SPixel p) { return p.r < 16 && p.g < 16 && p.b > 240; }
} // namespace

TEST(MeshNodePixels, ACubeAndASphereDrawnByMeshNodesCoverThePredictedPixels)
{
	host::SHostSurfaceConfig config;
	config.width = kSize;
	config.height = kSize;
	config.esVersion = 1;
	std::unique_ptr<host::HostSurface> surface(host::HostSurface::Create(config, true));
	if (!surface)
		GTEST_SKIP() << "no OpenGL ES 1.1 pbuffer on this machine";
	SCreationParameters parameters;
	parameters.WindowWidth = kSize;
	parameters.WindowHeight = kSize;
	video::IVideoDriver* driver = video::createOpenGLES1Driver(parameters, nullptr, nullptr);
	ASSERT_NE(nullptr, driver);
	auto* manager = new scene::CSceneManager(driver, nullptr, nullptr, nullptr, nullptr);

	// The camera at z = -5 looks at the origin with a vertical field of view of 90 degrees, so at
	// distance d a half-height of h covers h / d of the half-screen.
	auto* camera = new scene::CCameraSceneNode(-1, {0, 0, -5}, {0, 0, 0});
	camera->setFOV(3.1415927f / 2);
	manager->getRootSceneNode()->addChild(camera);
	manager->setActiveCamera(camera);
	camera->drop();

	const std::uint32_t mask = (1u << video::EVA_POSITION) | (1u << video::EVA_COLOR0);
	boost::intrusive_ptr<video::CMaterial> material =
		driver->getMaterialRendererManager()->createMaterialInstance(video::EMT_UNLIT_NON_TEXTURED);
	// A cube of edge 2 at the origin: its front face (z = -1, distance 4) spans a quarter of the
	// half-screen, pixels 24 to 40 each way.
	boost::intrusive_ptr<scene::IMesh> cube = scene::createCubeMesh(mask, driver, 2.0f);
	cube->setMaterial(0, material, nullptr);
	auto* cubeNode = new scene::CMeshSceneNode(cube);
	manager->getRootSceneNode()->addChild(cubeNode);
	cubeNode->drop();
	// A sphere of radius 1 at x = 3 (distance 5): its centre at 0.6 of the half-screen right of
	// the middle, pixel 51, its radius a fifth of the half-screen.
	boost::intrusive_ptr<scene::IMesh> sphere = scene::createSphereMesh(mask, driver, 1.0f, 16, 16);
	sphere->setMaterial(0, material, nullptr);
	auto* sphereNode = new scene::CMeshSceneNode(sphere, -1, {3, 0, 0});
	manager->getRootSceneNode()->addChild(sphereNode);
	sphereNode->drop();

	driver->setClearColor(video::SColor(0, 0, 255, 255));
	driver->beginScene();
	driver->clearBuffers(video::ECB_COLOR | video::ECB_DEPTH);
	manager->drawAll();
	driver->endScene();
	std::vector<std::uint8_t> rgba;
	ASSERT_TRUE(surface->ReadPixels(rgba));

	EXPECT_TRUE(isWhite(pixelAt(rgba, 32, 32))) << "the cube's middle";
	EXPECT_TRUE(isWhite(pixelAt(rgba, 26, 38))) << "inside the cube's front face";
	EXPECT_TRUE(isClearBlue(pixelAt(rgba, 32, 20))) << "above the cube";
	EXPECT_TRUE(isWhite(pixelAt(rgba, 51, 32))) << "the sphere's middle";
	EXPECT_TRUE(isClearBlue(pixelAt(rgba, 51, 22))) << "above the sphere";
	EXPECT_TRUE(isClearBlue(pixelAt(rgba, 45, 32))) << "between the shapes";
	EXPECT_TRUE(isClearBlue(pixelAt(rgba, 2, 2))) << "a corner";

	manager->drop();
	driver->drop();
}

#endif
