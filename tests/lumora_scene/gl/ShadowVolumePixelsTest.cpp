// A cube's stencil shadow on a flat receiver, drawn on Mesa's OpenGL ES 1.1 with 8 stencil bits
// through the engine's fixed-function driver and the shadow-volume effect the container writer
// makes, read back inside and outside the shadow.
#include <gtest/gtest.h>

#include <cstdlib>

#include "brix/Fs.h"
#include "fixtures/ContainerWriterShadow.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/StubDevice.h"
#include "fixtures/TempDir.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/scene/CAnimatedMeshSceneNode.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CLightSceneNode.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/SAnimatedMesh.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/COpenGLESDriver.h"
#include "lumora_scene/gl/FixedGLSceneSupport.h"
#include "lumora_scene/shadows/ShadowTestSupport.h"

using namespace lumora;

namespace
{
constexpr int kShadowViewSize = 64;

//! A device whose file system reads the folder the effect was written into.
class EffectFolderDevice : public StubDevice
{
public:
	EffectFolderDevice(const SCreationParameters& parameters, const TempDir& dir) : StubDevice(parameters)
	{
		Roots.SetDataDir(dir.path().c_str());
		FileSystem = new io::CBrixFileSystem(&Roots);
	}
	brix::Fs Roots;
};

SCreationParameters shadowViewParameters()
{
	SCreationParameters parameters;
	parameters.DriverType = 2;
	parameters.WindowWidth = kShadowViewSize;
	parameters.WindowHeight = kShadowViewSize;
	return parameters;
}

::testing::AssertionResult withinTwo(const std::array<std::uint8_t, 4>& got, int r, int g, int b)
{
	if (std::abs(got[0] - r) <= 2 && std::abs(got[1] - g) <= 2 && std::abs(got[2] - b) <= 2)
		return ::testing::AssertionSuccess();
	return ::testing::AssertionFailure() << "got (" << int(got[0]) << ", " << int(got[1]) << ", " << int(got[2])
										 << "), want (" << r << ", " << g << ", " << b << ")";
}
} // namespace

TEST(ShadowVolumePixels, ACubeDarkensItsShadowOnAPlaneByTheShadowColourAndLeavesTheRestLit)
{
	for (const bool zfail : {false, true})
	{
		TempDir dir;
		ASSERT_TRUE(shadow_volume_effect::write(dir.path()));
		GLTestContext context(kShadowViewSize, kShadowViewSize);
		const video::CFixedGLProcSet* procs = video::CFixedGLProcSet::getSystem();
		ASSERT_TRUE(context.valid() && procs != nullptr) << "no EGL pbuffer context";
		EffectFolderDevice device(shadowViewParameters(), dir);
		auto* driver = new video::COpenGLESDriver(&device, *procs);
		ASSERT_TRUE(driver->initialise(core::dimension2d<int>(kShadowViewSize, kShadowViewSize), false));
		ASSERT_EQ(driver->getStencilBits(), 8);
		{
			auto* manager = new scene::CSceneManager(driver, nullptr, nullptr, nullptr, nullptr);
			// The camera at z = -5 looks at the origin with 90 degrees of view; world +x lies to
			// the left, and a point (x, y) at depth d lands at x / d, y / d of the half-screen.
			auto* camera = new scene::CCameraSceneNode(-1, {0, 0, -5}, {0, 0, 0});
			camera->setFOV(3.1415927f / 2);
			manager->getRootSceneNode()->addChild(camera);
			manager->setActiveCamera(camera);
			camera->drop();

			// The receiver: a plane at z = 2 (depth 7) in the lit colour.
			boost::intrusive_ptr<scene::CMesh> plane = shadowtest::makeMesh(
				driver, {{-10, -10, 2}, {10, -10, 2}, {-10, 10, 2}, {10, 10, 2}}, {0, 2, 1, 1, 2, 3});
			plane->setMaterial(0, fixedglscene::unlitMaterial(driver, "lit", video::SColor(200, 180, 160, 255)), nullptr);
			auto* receiver = new scene::CMeshSceneNode(plane);
			manager->getRootSceneNode()->addChild(receiver);
			receiver->drop();

			// The caster: a cube of edge 1 at the origin, lit from (2, 0, -2), so its centre's
			// shadow falls at (-2, 0, 2): 2 / 7 of the half-screen right of the middle, pixel 41.
			boost::intrusive_ptr<scene::CMesh> cube = shadowtest::cubeMesh(driver, 0.5f);
			cube->setMaterial(0, fixedglscene::unlitMaterial(driver, "red", video::SColor(255, 0, 0, 255)), nullptr);
			boost::intrusive_ptr<scene::SAnimatedMesh> animated = new scene::SAnimatedMesh();
			animated->addMesh(cube);
			auto* caster = new scene::CAnimatedMeshSceneNode(animated);
			manager->getRootSceneNode()->addChild(caster);
			caster->drop();
			ASSERT_NE(caster->addShadowVolumeSceneNode(nullptr, -1, zfail, 50.0f), nullptr);
			ASSERT_TRUE(scene::IShadowVolumeSceneNode::Material) << "the effect file was read";

			auto* light = new scene::CLightSceneNode();
			light->setPosition({2, 0, -2});
			manager->getRootSceneNode()->addChild(light);
			light->drop();

			driver->beginScene();
			driver->setClearColor(video::SColor(0, 0, 255, 255));
			driver->clearBuffers(video::ECB_COLOR | video::ECB_DEPTH | video::ECB_STENCIL);
			manager->update(0.0f, false);
			manager->drawAll();
			driver->endScene();

			// The shadow colour (0, 0, 0, 150) blended over the lit colour keeps 105 / 255 of it.
			const int r = 200 * 105 / 255, g = 180 * 105 / 255, b = 160 * 105 / 255;
			EXPECT_TRUE(withinTwo(context.pixel(41, 32), r, g, b)) << "inside the shadow, zfail " << zfail;
			EXPECT_TRUE(withinTwo(context.pixel(39, 34), r, g, b)) << "inside the shadow, zfail " << zfail;
			EXPECT_TRUE(withinTwo(context.pixel(20, 32), 200, 180, 160)) << "lit, left of the cube, zfail " << zfail;
			EXPECT_TRUE(withinTwo(context.pixel(41, 12), 200, 180, 160)) << "lit, above the shadow, zfail " << zfail;
			EXPECT_TRUE(withinTwo(context.pixel(32, 32), 255, 0, 0)) << "the cube itself, zfail " << zfail;
			manager->drop();
		}
		driver->drop();
	}
}
