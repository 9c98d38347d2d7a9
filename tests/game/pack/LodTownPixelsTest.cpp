// The pack's low-detail town compiled into the low-resolution scene and drawn by the game's scene
// manager on Mesa's OpenGL ES 1.1: ground beyond the near layer shows only through the far layer.
#include <gtest/gtest.h>

#include "Game/Camera/CameraManager.h"
#include "Game/LumoraExtensions/CCustomSceneManager.h"
#include "Game/LumoraExtensions/CLowResSceneManager.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "SamplePackRun.h"
#include "fixtures/GLTestContext.h"
#include "game/SamplePackFixture.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/scene/CBatchGridSceneNode.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CBatchMesh.h"
#include "lumora_collada/gl/FixedGLColladaSupport.h"
#include "samplepack/SampleTown.h"

namespace lodtownpixelstest
{
namespace st = sample_town;
using namespace lumora;

// Width and height of the square drawing surface in pixels. Half of it gives the pixel under the
// camera's aim.
constexpr int kSize = 64;

TEST(LodTownPixels, TheCompiledTownDrawsTheGroundInTheFarLayer)
{
	GLTestContext context(kSize, kSize);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	TempDir dir;
	const std::string pack = std::string(samplePackDataDir()) + "/" + st::kPackFolder + "/";
	// The town, its texture and the effect files are copied side by side into the temporary
	// folder, since that folder is what the device is given. A file that can't be written stops
	// the test here, before a load could fail less clearly.
	for (const char* name : {st::kLodTownFile, st::kLodTextureFile, "DefaultEffects.bdae", "DefaultEffects.vsh", "DefaultEffects.fsh"})
		ASSERT_TRUE(dir.write(name, pack_test::readFileBytes(pack + name))) << name;
	SCreationParameters parameters;
	parameters.DriverType = 2;
	parameters.WindowWidth = kSize;
	parameters.WindowHeight = kSize;
	auto* device = new fixedglcollada::GLColladaDevice(dir, parameters);
	ASSERT_TRUE(device->Initialised);
	video::IVideoDriver* driver = device->getVideoDriver();
	auto* manager = new CCustomSceneManager(driver, nullptr, nullptr, nullptr, nullptr);
	// These distances split the view into layers. The camera's 3000 lies between 1500 and 20000,
	// so the ground below it belongs to the low-resolution scene.
	gPerformanceProfile.perfFarHighRes = 1500;
	gPerformanceProfile.perfFarLowRes = 20000;

	collada::CRootSceneNode* lod = collada::CColladaDatabase::constructScene(driver, st::kLodTownFile, false, nullptr);
	ASSERT_NE(lod, nullptr);
	manager->compileLowRes(lod);
	scene::ISceneNode* lowRoot = manager->getLowResSceneManager()->getRootSceneNode();
	// The whole town has to end up under a single node. The assert also guards the front() below,
	// which needs a child to be there.
	ASSERT_EQ(lowRoot->getChildCount(), 1u);
	// Both casts give null when the compiled node or its mesh is of another type, and the asserts
	// stop the test before either is used.
	auto* grid = dynamic_cast<scene::CBatchGridSceneNode<scene::CBatchSceneNode>*>(lowRoot->getChildren().front());
	ASSERT_NE(grid, nullptr);
	const auto* mesh = dynamic_cast<const scene::CBatchMesh*>(grid->getMesh().get());
	ASSERT_NE(mesh, nullptr);
	// One segment for the ground and one for each box, so a count of 1 would mean that only one
	// mesh node came through.
	EXPECT_EQ(mesh->getSegmentCount(), 1u + st::kLodBoxCount) << "one segment a mesh node";
	EXPECT_FALSE(grid->Cells.empty()) << "the grid was laid over the compiled town";

	// Straight down onto the park from 3000 up: beyond the near layer's 1500.
	const st::SRect park = st::block(2, 2);
	// The camera stands over the park's centre, and taking 3000 off its height puts the target at
	// Z 0 right beneath it.
	const core::vector3d<float> above((park.X0 + park.X1) / 2.0f, (park.Y0 + park.Y1) / 2.0f, 3000.0f);
	auto* camera = new scene::CCameraSceneNode(-1, above, above - core::vector3d<float>(0, 0, 3000));
	// The view runs along the Z axis, so the up vector can't be Z as well: it would be parallel to
	// the view and leave the picture's rotation undefined. Y is at right angles to it.
	camera->setUpVector({0, 1, 0});
	camera->setNearValue(10.0f);
	manager->getRootSceneNode()->addChild(camera);
	// Gives up the reference from new. The camera is still used below, kept by the scene's root
	// node that it was just added to.
	camera->drop();
	camera->updateAbsolutePosition(false);
	manager->setActiveCamera(camera);
	CameraManager::getInstance()->camera = camera;

	++os::Timer::TickCount; // segments are listed once per tick, which the device advances every frame
	driver->beginScene();
	// The middle pixel keeps this colour if nothing is drawn over it, and the comparison below is
	// then made against the clear colour.
	driver->setClearColor(video::SColor(0, 0, 255, 255));
	driver->clearBuffers(video::ECB_COLOR | video::ECB_DEPTH);
	manager->drawAll();
	driver->endScene();
	// The centre of the surface looks at the centre of the park, where no box stands, so the
	// ground is what should be seen.
	const auto middle = context.pixel(kSize / 2, kSize / 2);
	const st::SColour ground = st::kLodGroundColour;
	// Each channel may be off by 16 either way, which leaves room for filtering and rounding: an
	// expected 100 accepts 84 to 116.
	for (int c = 0; c < 3; ++c)
		EXPECT_NEAR(middle[c], (c == 0 ? ground.R : c == 1 ? ground.G : ground.B), 16) << "channel " << c;

	// The camera manager and the profile outlive this test. The camera pointer is cleared before
	// the scene manager goes, or later tests could find a pointer to a camera that no longer
	// exists.
	CameraManager::getInstance()->camera = nullptr;
	gPerformanceProfile = PerformanceProfile{};
	// The manager was built on the device's driver, so it goes first.
	manager->drop();
	device->drop();
}

} // namespace lodtownpixelstest
