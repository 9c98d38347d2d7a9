// An animated mesh node drawn on Mesa's OpenGL ES 1.1 through the engine's fixed-function driver:
// the frame the engine clock selects is the one on screen.
#include <gtest/gtest.h>

#include <array>

#include "lumora/os/Timer.h"
#include "lumora/scene/CAnimatedMeshSceneNode.h"
#include "lumora/scene/CMesh.h"
#include "lumora/scene/GeometryWriter.h"
#include "lumora/scene/SAnimatedMesh.h"
#include "lumora_scene/gl/FixedGLSceneSupport.h"

namespace animatedmeshpixelstest
{
using namespace lumora;

constexpr int kSize = 64;

//! Frame i's quad (edge 1, both windings) is centred on cell i of a 5 x 4 grid in the z = 0 plane.
core::vector3d<float> cellCentre(int frame)
{
	return {-4.0f + 2.0f * static_cast<float>(frame % 5), 3.0f - 2.0f * static_cast<float>(frame / 5), 0.0f};
}

boost::intrusive_ptr<scene::CMesh> quad(video::IVideoDriver* driver, int frame,
										const boost::intrusive_ptr<video::CMaterial>& material)
{
	scene::CGeometryWriter writer(driver, 1u << video::EVA_POSITION, 4, 12);
	writer.map(video::EBMA_CPU_WRITE, video::EBMA_CPU_WRITE);
	const core::vector3d<float> c = cellCentre(frame);
	writer.setPosition(0, c + core::vector3d<float>(-0.5f, -0.5f, 0));
	writer.setPosition(1, c + core::vector3d<float>(0.5f, -0.5f, 0));
	writer.setPosition(2, c + core::vector3d<float>(0.5f, 0.5f, 0));
	writer.setPosition(3, c + core::vector3d<float>(-0.5f, 0.5f, 0));
	const std::uint16_t indices[12] = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
	for (int i = 0; i < 12; ++i)
		writer.indices()[i] = indices[i];
	writer.unmap();
	return writer.finish(material);
}

//! The pixel of a point of the z = 0 plane for the camera at z = -5 with 90 degrees of view:
//! world +x runs to the left.
std::array<int, 2> pixelOf(const core::vector3d<float>& p)
{
	return {static_cast<int>(32.0f - p.X / 5.0f * 32.0f), static_cast<int>(32.0f - p.Y / 5.0f * 32.0f)};
}

TEST(AnimatedMeshPixels, TheFrameOfTheEngineClockIsTheOneDrawn)
{
	fixedglscene::FixedGLScene gl(kSize);
	ASSERT_NE(nullptr, gl.ready()) << "no EGL pbuffer context or fixed-function driver";
	scene::CSceneManager* manager = gl.manager;
	video::IVideoDriver* driver = gl.driver;

	os::Timer::setTime(0);
	boost::intrusive_ptr<scene::SAnimatedMesh> frames(new scene::SAnimatedMesh);
	const boost::intrusive_ptr<video::CMaterial> material =
		fixedglscene::unlitMaterial(driver, "animated yellow", video::SColor(255, 255, 0, 255));
	for (int i = 0; i < 20; ++i)
		frames->addMesh(quad(driver, i, material));
	frames->recalculateBoundingBox();
	auto* node = new scene::CAnimatedMeshSceneNode(frames);
	manager->getRootSceneNode()->addChild(node);
	node->drop();

	// 25 frames per second: 400 ms in, frame 10.
	os::Timer::setTime(400);
	manager->update(scene::ISceneManager::kTimeFromEngineTimer, false);
	ASSERT_FLOAT_EQ(10.0f, node->getFrameNr());
	gl.drawFrame();

	const std::array<int, 2> shown = pixelOf(cellCentre(10));
	const std::array<int, 2> before = pixelOf(cellCentre(9));
	const std::array<int, 2> first = pixelOf(cellCentre(0));
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(shown[0], shown[1]), 255, 255, 0)) << "frame 10's quad";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(shown[0] + 2, shown[1] - 2), 255, 255, 0)) << "inside frame 10's quad";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(shown[0] + 5, shown[1]), 0, 0, 255)) << "beside frame 10's quad";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(before[0], before[1]), 0, 0, 255)) << "where frame 9's quad was";
	EXPECT_TRUE(fixedglscene::near(gl.context.pixel(first[0], first[1]), 0, 0, 255)) << "where frame 0's quad was";

	os::Timer::reset();
}

} // namespace animatedmeshpixelstest
