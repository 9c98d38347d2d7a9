// Generated shapes drawn by mesh nodes on Mesa's OpenGL ES 1.1 through the engine's fixed-function
// driver, read back at pixels predicted by hand from the camera and the shapes' tables.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "fixtures/GLTestContext.h"
#include "fixtures/StubDevice.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/COpenGLESDriver.h"

using namespace lumora;

namespace
{
constexpr int kSize = 64;

::testing::AssertionResult near(const std::array<std::uint8_t, 4>& got, int r, int g, int b)
{
	if (std::abs(got[0] - r) <= 8 && std::abs(got[1] - g) <= 8 && std::abs(got[2] - b) <= 8)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "got (" << int(got[0]) << ", " << int(got[1]) << ", " << int(got[2])
										 << "), want (" << r << ", " << g << ", " << b << ")";
}

//! A one-pass unlit material that draws in the colour (depth test on, no blending).
boost::intrusive_ptr<video::CMaterial> coloured(video::IVideoDriver* driver, const char* name, video::SColor colour)
{
	video::CMaterialRendererManager& renderers = *driver->getMaterialRendererManager();
	boost::intrusive_ptr<const video::IShader> shader = driver->getShaderManager()->asFixedGLShaderManager()->createShader(
		nullptr, video::SFixedGLShaderVertexState{}, video::SFixedGLShaderFragmentState{});
	renderers.beginMaterialRenderer(name, true);
	renderers.beginTechnique("t", true);
	renderers.addRenderPass(shader, video::detail::renderpass::SRenderState());
	renderers.endTechnique(true, 0);
	boost::intrusive_ptr<video::CMaterialRenderer> renderer = renderers.getMaterialRenderer(renderers.endMaterialRenderer());
	boost::intrusive_ptr<video::CMaterial> material = video::CMaterial::allocate(renderer);
	material->setParameter(renderer->getParameterID(video::ESPT_DIFFUSE_COLOR), 0, colour);
	return material;
}

void addMeshNode(scene::CSceneManager* manager, const boost::intrusive_ptr<scene::IMesh>& mesh,
				 const core::vector3d<float>& position)
{
	auto* node = new scene::CMeshSceneNode(mesh, -1, position);
	manager->getRootSceneNode()->addChild(node);
	node->drop();
}
} // namespace

TEST(MeshNodePixels, ACubeAndASphereDrawnByMeshNodesCoverThePixelsTheCameraPredicts)
{
	GLTestContext context(kSize, kSize);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	const video::CFixedGLProcSet* procs = video::CFixedGLProcSet::getSystem();
	ASSERT_NE(nullptr, procs);
	SCreationParameters parameters;
	parameters.DriverType = 2;
	parameters.WindowWidth = kSize;
	parameters.WindowHeight = kSize;
	StubDevice device(parameters);
	auto* driver = new video::COpenGLESDriver(&device, *procs);
	ASSERT_TRUE(driver->initialise(core::dimension2d<int>(kSize, kSize), false));
	auto* manager = new scene::CSceneManager(driver, nullptr, nullptr, nullptr, nullptr);

	// The camera at z = -5 looks at the origin with a vertical field of view of 90 degrees on a
	// square screen: a point (x, y) at depth d lands at x / d, y / d of the half-screen. Its view
	// x axis is z x up = (-1, 0, 0), so world +x lies to the left.
	auto* camera = new scene::CCameraSceneNode(-1, {0, 0, -5}, {0, 0, 0});
	camera->setFOV(3.1415927f / 2);
	manager->getRootSceneNode()->addChild(camera);
	manager->setActiveCamera(camera);
	camera->drop();

	const std::uint32_t mask = 1u << video::EVA_POSITION;
	// A red cube of edge 2 at the origin: its front face (z = -1, depth 4) and its sides cover a
	// quarter of the half-screen each way around the middle, pixels 24 to 40.
	boost::intrusive_ptr<scene::IMesh> cube = scene::createCubeMesh(mask, driver, 2.0f);
	cube->setMaterial(0, coloured(driver, "red", video::SColor(255, 0, 0, 255)), nullptr);
	addMeshNode(manager, cube, {0, 0, 0});
	// A green sphere of radius 1 at x = 3.5: its centre at 0.7 of the half-screen left of the
	// middle (pixel 9); its silhouette ends at tan(atan(0.7) - asin(1 / sqrt(37.25))) = 0.43 from
	// the middle (pixel 18) and reaches about 0.2 up and down.
	boost::intrusive_ptr<scene::IMesh> sphere = scene::createSphereMesh(mask, driver, 1.0f, 24, 24);
	sphere->setMaterial(0, coloured(driver, "green", video::SColor(0, 255, 0, 255)), nullptr);
	addMeshNode(manager, sphere, {3.5f, 0, 0});

	driver->beginScene();
	driver->setClearColor(video::SColor(0, 0, 255, 255));
	driver->clearBuffers(video::ECB_COLOR | video::ECB_DEPTH);
	manager->drawAll();
	driver->endScene();

	EXPECT_TRUE(near(context.pixel(32, 32), 255, 0, 0)) << "the cube's middle";
	EXPECT_TRUE(near(context.pixel(26, 38), 255, 0, 0)) << "inside the cube's front face";
	EXPECT_TRUE(near(context.pixel(32, 20), 0, 0, 255)) << "above the cube";
	EXPECT_TRUE(near(context.pixel(44, 32), 0, 0, 255)) << "right of the cube";
	EXPECT_TRUE(near(context.pixel(9, 32), 0, 255, 0)) << "the sphere's middle";
	EXPECT_TRUE(near(context.pixel(9, 29), 0, 255, 0)) << "just above the sphere's middle";
	EXPECT_TRUE(near(context.pixel(9, 22), 0, 0, 255)) << "above the sphere";
	EXPECT_TRUE(near(context.pixel(20, 32), 0, 0, 255)) << "between the shapes";
	EXPECT_TRUE(near(context.pixel(61, 61), 0, 0, 255)) << "a corner";

	manager->drop();
	driver->drop();
}
