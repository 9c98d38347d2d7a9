/*
 * Loads the sample pack's sky and sun into a test level and checks what the day-night cycle makes
 * of them. The fixture copies the files into the test world's folder, builds the sky box, sun
 * scene, anchors and light from them and registers these with GS3DStuff. Tests then set the clock
 * through at() and read the outcome from the cycle and the nodes. The cycle and the level globals
 * are shared by the whole process, so the fixture resets the cycle at both ends and clears the
 * globals when it goes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "Game/LumoraExtensions/DayNightCycle.h"
#include "game/SamplePackFixture.h"
#include "game/extensions/SkyTestWorld.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/scene/CDummyTransformationSceneNode.h"
#include "lumora/scene/CLightSceneNode.h"
#include "lumora/video/CLight.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "samplepack/SampleTown.h"

namespace skypacktest
{
// Phase spans are counted in milliseconds: a start at hour 6 is 21,600,000.
constexpr std::int64_t kHour = 3600000;

std::string packFile(const std::string& name)
{
	std::ifstream in(std::string(samplePackDataDir()) + "/_packMac/" + name, std::ios::binary);
	std::ostringstream bytes;
	bytes << in.rdbuf();
	return bytes.str();
}

//! The pack's sky and sun in a level as the loader leaves it: the sky box, the sun scene with its
//! anchors and the world light.
struct SkyPack : ::testing::Test
{
	SkyPack()
	{
		gDayNightCycle.reset();
		// The copies must be in place before the sky box and the database below open them by their
		// "./" names.
		for (const char* name : {"skybox.bdae", "backgroundtex.tga", "add-sun.tga", "add-moon.tga", "sun.bdae"})
			EXPECT_TRUE(world.dir.write(name, packFile(name))) << name;
		sky = new CustomSkyBoxSceneNode("./backgroundtex.tga", 0);
		world.root()->addChild(sky);
		GS3DStuff::SetSkyBox(sky);
		database = std::make_unique<lumora::collada::CColladaDatabase>("./sun.bdae",
																		&lumora::collada::CColladaDatabase::DefaultFactory);
		sun = database->constructScene(world.device->getVideoDriver(), true);
		worldLight = new lumora::scene::CLightSceneNode();
		world.root()->addChild(worldLight);
		// The scene tree's reference keeps the light alive from here on; the member is a borrowed
		// pointer.
		worldLight->drop();
		GS3DStuff::SetWorldLight(worldLight);
		// A constructor cannot end the test, so the anchors stay null here and the tests that need
		// the sun assert it first.
		if (sun == nullptr)
			return;
		GS3DStuff::SetSunScene(sun);
		// The first letter of the node's name picks the member: 's' fills sunAnchor, the other
		// moonAnchor.
		for (const char* body : {"sun_dummy-node", "moon_dummy-node"})
		{
			auto* anchor = new lumora::scene::CDummyTransformationSceneNode();
			if (lumora::scene::ISceneNode* parent = sun->getSceneNodeFromUID(body))
				parent->addChild(anchor);
			anchor->drop();
			(body[0] == 's' ? sunAnchor : moonAnchor) = anchor;
		}
		GS3DStuff::SetSunAnchor(sunAnchor);
		GS3DStuff::SetMoonAnchor(moonAnchor);
		gDayNightCycle.invalidateCityLights();
	}
	~SkyPack() override
	{
		// The globals are cleared while the nodes they were given still exist, and the database
		// goes after the scene it built.
		GS3DStuff::ClearLevelGlobals();
		if (sun != nullptr)
			sun->drop();
		sky->drop();
		database.reset();
		gDayNightCycle.reset();
	}
	void at(int hours)
	{
		gDayNightCycle.setTime(hours, 0);
		gDayNightCycle.paused = true;
		// A step of zero applies the hour just set without moving the clock on.
		gDayNightCycle.update(0.0);
	}

	skytest::SkyWorld world;
	CustomSkyBoxSceneNode* sky = nullptr;
	std::unique_ptr<lumora::collada::CColladaDatabase> database;
	lumora::collada::CRootSceneNode* sun = nullptr;
	lumora::scene::CLightSceneNode* worldLight = nullptr;
	lumora::scene::ISceneNode* sunAnchor = nullptr;
	lumora::scene::ISceneNode* moonAnchor = nullptr;
};

TEST_F(SkyPack, TheSkyBoxHasSevenBandsAFarCityWithBothImagesAndItsBodies)
{
	ASSERT_NE(sky->getSkyMesh(), nullptr);
	EXPECT_EQ(sky->getColorBandCount(), 7u);
	EXPECT_EQ(sky->getColorBand(0).size(), 16u) << "16 columns";
	EXPECT_EQ(sky->getColorBand(6).size(), 1u) << "the top vertex";
	ASSERT_NE(sky->getCityMesh(), nullptr);
	EXPECT_FLOAT_EQ(skytest::texV(sky->getCityMesh(), 0), 0.75f);
	const boost::intrusive_ptr<lumora::video::ITexture> skyline =
		world.device->Driver->getTextureManager()->getTexture("./backgroundtex.tga");
	ASSERT_TRUE(skyline);
	EXPECT_EQ(skyline->getWidth(), 512u);
	EXPECT_EQ(skyline->getHeight(), 128u);
	EXPECT_NE(sky->sunBillboard, nullptr);
	EXPECT_NE(sky->moonBillboard, nullptr);
}

TEST_F(SkyPack, TheSunsClipsMakeTheDayAndAtNoonItStandsHighInTheSouth)
{
	ASSERT_NE(sun, nullptr);
	at(12);
	// Each phase ends where the next begins: 3+3=6, 6+9=15, 15+3=18, and 18+9=27 is hour 3 of the
	// next day. The lengths add up to 24.
	const int starts[4] = {3, 6, 15, 18};
	const int hours[4] = {3, 9, 3, 9};
	for (int p = 0; p < 4; ++p)
	{
		EXPECT_EQ(gDayNightCycle.getPhaseSpan(p).start, starts[p] * kHour) << p;
		EXPECT_EQ(gDayNightCycle.getPhaseSpan(p).length, hours[p] * kHour) << p;
	}
	EXPECT_EQ(gDayNightCycle.phase, DayNightCycle::EP_DAY);
	const lumora::core::vector3d<float> noon = sun->getSceneNodeFromUID("sun_dummy-node")->getAbsolutePosition();
	// These coordinates lie about 1000 from the origin, so the unit direction has a Z of about
	// 0.631, the value expected in the light's matrix below.
	EXPECT_NEAR(noon.X, 129.0f, 3.0f);
	EXPECT_NEAR(noon.Y, -764.0f, 3.0f);
	EXPECT_NEAR(noon.Z, 631.0f, 3.0f);
	EXPECT_NEAR(sky->sunBillboard->direction.Z, 631.0f, 3.0f) << "the sun's billboard points at it";
	EXPECT_NEAR(sky->moonBillboard->direction.Z, -631.0f, 3.0f) << "and the moon is below the horizon";
	const lumora::core::CMatrix4<float>& m = worldLight->getRelativeTransformation();
	EXPECT_NEAR(m[10], 0.631f, 0.005f) << "the world light comes from the sun";
	// The expected red is 1.15, so the colour may exceed 1; the night's blue further down comes to
	// 0.25.
	EXPECT_NEAR(worldLight->getLight()->diffuseColor.r, 2 * 0.8f - 0.45f, 0.01f);

	at(0);
	EXPECT_EQ(gDayNightCycle.phase, DayNightCycle::EP_NIGHT);
	EXPECT_TRUE(sky->getNight());
	EXPECT_LT(sun->getSceneNodeFromUID("sun_dummy-node")->getAbsolutePosition().Z, 0.0f) << "the sun is down";
	EXPECT_NEAR(worldLight->getLight()->diffuseColor.b, 2 * 0.35f - 0.45f, 0.01f) << "the moon lights the night";
}

// The screen tint takes its strength from the lighting: a new game starts at the pack's hour in
// full daylight and keeps it for the hour of game time a run on the town lasts.
TEST_F(SkyPack, ANewGameStartsInFullDaylight)
{
	namespace st = sample_town;
	ASSERT_NE(sun, nullptr);
	// The clock is not set first, so the hour read next is the one reset() left.
	gDayNightCycle.update(0.0);
	EXPECT_EQ(gDayNightCycle.getHour(), st::kStartHour) << "the clock's start";
	EXPECT_EQ(gDayNightCycle.getPhaseSpan(DayNightCycle::EP_DAWN).start, st::kDawnStartHour * kHour);
	EXPECT_FLOAT_EQ(gDayNightCycle.getDaylight(), st::kStartLightIntensity);
	at(st::kStartHour + 1);
	EXPECT_FLOAT_EQ(gDayNightCycle.getDaylight(), st::kStartLightIntensity) << "an hour on";
}
} // namespace skypacktest
