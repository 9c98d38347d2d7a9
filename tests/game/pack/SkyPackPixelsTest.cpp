#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Core/Application.h"
#include "Game/Camera/CameraManager.h"
#include "Game/LumoraExtensions/CCustomSceneManager.h"
#include "Game/LumoraExtensions/CustomSkyBoxSceneNode.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/LumoraExtensions/DepthSplit.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/States/GS3DStuff.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/GLTestContext.h"
#include "game/support/PixelsStage.h"
#include "fixtures/KeptPicture.h"
#include "fixtures/ImageFixtures.h"
#include "game/SamplePackFixture.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/os/Timer.h"
#include "lumora_collada/gl/FixedGLColladaSupport.h"
#include "samplepack/SampleTown.h"

namespace skypackpixelstest
{
using pixelsstage::describe;
using lumora::video::SColor;

constexpr int kWidth = 480, kHeight = 320;

std::string packFile(const std::string& name)
{
	std::ifstream in(std::string(samplePackDataDir()) + "/_packMac/" + name, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	return bytes.str();
}

void keepAsPng(const GLTestContext& context, const char* name)
{
	keepFrameAsPng(context.read(), kWidth, kHeight, KESTRANE_TEST_OUTPUT_DIR, name);
}

//! Each channel of the pixel between those of a and b, give or take the tolerance.
bool between(const std::array<std::uint8_t, 4>& p, SColor a, SColor b, int tolerance)
{
	const int lo[3] = {int(std::min(a.getRed(), b.getRed())), int(std::min(a.getGreen(), b.getGreen())),
					   int(std::min(a.getBlue(), b.getBlue()))};
	const int hi[3] = {int(std::max(a.getRed(), b.getRed())), int(std::max(a.getGreen(), b.getGreen())),
					   int(std::max(a.getBlue(), b.getBlue()))};
	for (int k = 0; k < 3; ++k)
		if (p[k] < lo[k] - tolerance || p[k] > hi[k] + tolerance)
			return false;
	return true;
}

// The start view of the level through the game's scene manager: the pack's sky behind the
// low-detail town, which only the far layer can draw beyond the near layer's 7500.
TEST(SkyPackPixels, TheSkyAboveTheHorizonLiesBetweenThePresetsLowestColoursAndTheFarLayerDrawsTheTown)
{
	GLTestContext context(kWidth, kHeight);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	TempDir dir;
	ASSERT_TRUE(default_effects::write(dir.path()));
	for (const char* name : {"skybox.bdae", "backgroundtex.tga", "add-sun.tga", "add-moon.tga", sample_town::kLodTownFile,
							 sample_town::kLodTextureFile})
		ASSERT_TRUE(dir.write(name, packFile(name))) << name;

	Application* app = nullptr;
	lumora::video::IVideoDriver* driver = nullptr;
	auto* scenes = pixelsstage::open<CCustomSceneManager>(dir, kWidth, kHeight, app, driver);
	ASSERT_NE(scenes, nullptr) << "the GL device starts";

	// The start view of the level: the pose of "Cam_Fountain", profile 1's near layer.
	gPerformanceProfile.perfFarHighRes = 7500;
	gPerformanceProfile.perfFarLowRes = 30000;
	lumora::collada::CRootSceneNode* lod =
		lumora::collada::CColladaDatabase::constructScene(driver, sample_town::kLodTownFile, false, nullptr);
	ASSERT_NE(lod, nullptr);
	scenes->compileLowRes(lod);
	auto* camera = new lumora::scene::CCameraSceneNode(-1, {61000, 16500, 900}, {63400, 19300, 100});
	camera->setFOV(50.0f * 3.1415927f / 180.0f);
	camera->setNearValue(50.0f);
	camera->setUpVector({0, 0, 1}); // the world is z-up
	scenes->getRootSceneNode()->addChild(camera);
	scenes->setActiveCamera(camera);
	camera->drop();

	auto* sky = new CustomSkyBoxSceneNode("./backgroundtex.tga", 0);
	scenes->getRootSceneNode()->addChild(sky);
	GS3DStuff::SetSkyBox(sky);
	ASSERT_NE(sky->getSkyMesh(), nullptr);
	// No sun scene: the bodies stay below the horizon.
	for (SkyBillboardSceneNode* body : {sky->sunBillboard, sky->moonBillboard})
		if (body != nullptr)
			body->direction = {0, 0, -1000};

	const auto frame = [&](int hour, const char* picture) {
		gDayNightCycle.reset();
		gDayNightCycle.setTime(hour, 0);
		gDayNightCycle.paused = true;
		gDayNightCycle.update(0.0);
		driver->beginScene();
		driver->setClearColor(SColor(255, 0, 255, 255));
		driver->clearBuffers(lumora::video::ECB_COLOR | lumora::video::ECB_DEPTH);
		camera->updateAbsolutePosition(false);
		++lumora::os::Timer::TickCount; // segments are listed once per tick, which the device advances every frame
		scenes->drawAll();
		driver->endScene();
		keepAsPng(context, picture);
	};

	frame(12, "sky-noon.png");
	const LightingPreset& day = DayNightCycle::kPresets[DayNightCycle::EP_DAY];
	const auto noon = context.pixel(240, 10);
	EXPECT_TRUE(between(noon, day.colors[0], day.colors[1], 8)) << describe(noon);
	// About 9,200 units away in the park: beyond the near layer, so only the far layer draws it.
	const auto ground = context.pixel(240, 120);
	const sample_town::SColour lodGround = sample_town::kLodGroundColour;
	const int expected[3] = {lodGround.R, lodGround.G, lodGround.B};
	for (int c = 0; c < 3; ++c)
		EXPECT_NEAR(ground[c], expected[c], 16) << "channel " << c << ": " << describe(ground);

	frame(0, "sky-midnight.png");
	const LightingPreset& night = DayNightCycle::kPresets[DayNightCycle::EP_NIGHT];
	const auto midnight = context.pixel(240, 10);
	EXPECT_TRUE(between(midnight, night.colors[0], night.colors[1], 8)) << describe(midnight);

	GS3DStuff::ClearLevelGlobals();
	sky->drop();
	gDayNightCycle.reset();
	gPerformanceProfile = PerformanceProfile();
	depthSplit = 0.0f;
	delete app;
	Application::ForgetInstance();
	CameraManager::getInstance()->camera = nullptr; // it kept the scene's camera
}
} // namespace skypackpixelstest
