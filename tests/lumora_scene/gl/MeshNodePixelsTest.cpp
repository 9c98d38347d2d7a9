// Generated shapes drawn by mesh nodes on Mesa's OpenGL ES 1.1 through the engine's fixed-function
// driver, read back at pixels predicted by hand from the camera and the shapes' tables.
#include <gtest/gtest.h>

#include <array>

#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora_scene/gl/FixedGLSceneSupport.h"

using namespace lumora;

namespace
{
constexpr int kSize = 64;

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
	// The scene's camera looks from z = -5 with 90 degrees of view (see FixedGLScene): world +x
	// lies to the left.
	fixedglscene::FixedGLScene gl(kSize);
	ASSERT_NE(nullptr, gl.ready()) << "no EGL pbuffer context or fixed-function driver";
	scene::CSceneManager* manager = gl.manager;
	video::IVideoDriver* driver = gl.driver;

	const std::uint32_t mask = 1u << video::EVA_POSITION;
	// A red cube of edge 2 at the origin: its front face (z = -1, depth 4) and its sides cover a
	// quarter of the half-screen each way around the middle, pixels 24 to 40.
	boost::intrusive_ptr<scene::IMesh> cube = scene::createCubeMesh(mask, driver, 2.0f);
	cube->setMaterial(0, fixedglscene::unlitMaterial(driver, "red", video::SColor(255, 0, 0, 255)), nullptr);
	addMeshNode(manager, cube, {0, 0, 0});
	// A green sphere of radius 1 at x = 3.5: its centre at 0.7 of the half-screen left of the
	// middle (pixel 9); its silhouette ends at tan(atan(0.7) - asin(1 / sqrt(37.25))) = 0.43 from
	// the middle (pixel 18) and reaches about 0.2 up and down.
	boost::intrusive_ptr<scene::IMesh> sphere = scene::createSphereMesh(mask, driver, 1.0f, 24, 24);
	sphere->setMaterial(0, fixedglscene::unlitMaterial(driver, "green", video::SColor(0, 255, 0, 255)), nullptr);
	addMeshNode(manager, sphere, {3.5f, 0, 0});

	gl.drawFrame();

	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(32, 32), 255, 0, 0)) << "the cube's middle";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(26, 38), 255, 0, 0)) << "inside the cube's front face";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(32, 20), 0, 0, 255)) << "above the cube";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(44, 32), 0, 0, 255)) << "right of the cube";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(9, 32), 0, 255, 0)) << "the sphere's middle";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(9, 29), 0, 255, 0)) << "just above the sphere's middle";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(9, 22), 0, 0, 255)) << "above the sphere";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(20, 32), 0, 0, 255)) << "between the shapes";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(61, 61), 0, 0, 255)) << "a corner";

}
