/*
 * Checks the sky node against real vertex data and against a driver and scene manager that record
 * what they are asked to do. A test sets the global switches it needs, has the fixture write a
 * generated scene and build the node from it, then calls the node and reads back vertex bytes,
 * draws, depth ranges, options or registrations. The recordings keep growing for as long as the
 * world lives, so tests that count them clear them just before the call under test. The switches
 * outlive a test and have to be put back after it.
 */
#include <gtest/gtest.h>

#include <bit>

#include "Game/LumoraExtensions/CustomSkyBoxSceneNode.h"
#include "Game/LumoraExtensions/DepthSplit.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "fixtures/ImageFixtures.h"
#include "fixtures/LogCapture.h"
#include "game/extensions/SkyTestWorld.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"

namespace skyboxtest
{
using lumora::video::SColor;
using skytest::colorAt;
using skytest::texV;

// Taken times 255 and truncated, these give the keys 0, 127, 178, 204, 229, 242 and 255. All
// differ, so each height forms its own band.
const std::vector<float> kSevenHeights = {0.0f, 0.5f, 0.7f, 0.8f, 0.9f, 0.95f, 1.0f};

struct SkyBox : ::testing::Test
{
	~SkyBox() override
	{
		// Releases the reference that make() got from new. The destructor body runs before the
		// members are destroyed, so the world and its device still exist here.
		if (sky != nullptr)
			sky->drop();
		// These globals would otherwise carry over into the next test. gDrawSkyboxTexture and
		// gDrawSkyboxSun are not reset here, so a test that clears them sets them back itself.
		gDrawSkybox = true;
		depthSplit = 0.0f;
		gPerformanceProfile = PerformanceProfile();
	}
	// Call it at most once per test, because sky holds the single reference that the destructor
	// drops. Switches and texture files must be in place before the call. The checks are EXPECT_
	// since ASSERT_ cannot be used in a function that returns a value.
	CustomSkyBoxSceneNode* make(const std::string& scene, const char* texture = nullptr)
	{
		EXPECT_TRUE(world.effectsWritten);
		EXPECT_TRUE(world.dir.write("skybox.bdae", scene));
		sky = new CustomSkyBoxSceneNode(texture, 0);
		world.root()->addChild(sky);
		return sky;
	}
	void writeTexture(const char* name)
	{
		const image_fixtures::Bytes pixels(4 * 4 * 4, 0x80);
		const image_fixtures::Bytes file = image_fixtures::tga(2, 4, 4, 32, 0x28, pixels);
		// Built from iterators, so zero bytes in the image do not cut the string short.
		EXPECT_TRUE(world.dir.write(name, std::string(file.begin(), file.end())));
	}

	skytest::SkyWorld world;
	CustomSkyBoxSceneNode* sky = nullptr;
};

TEST_F(SkyBox, SevenHeightsGiveSevenBandsColouredUpAndBackDownWithTheLowerBlueBoosted)
{
	make(skytest::skyScene(kSevenHeights));
	ASSERT_NE(sky->getSkyMesh(), nullptr);
	EXPECT_FALSE(sky->isVisible()) << "only its own draw shows it";
	ASSERT_EQ(sky->getColorBandCount(), 7u);
	for (std::size_t band = 0; band < 7; ++band)
		EXPECT_EQ(sky->getColorBand(band).size(), 4u) << "four vertices at each height, band " << band;
	EXPECT_EQ(sky->getColorBand(0)[0], 0u) << "the lowest band first, in vertex order";

	// The blue of c4 is what gets added to the three lowest bands: 0x31 + 0x40 = 0x71, while 0xD0
	// + 0x40 passes 0xFF and stays there. The 0x99 in its other channels would show up if they
	// were used too. Bands 4 to 6 mirror c2, c1 and c0 without the boost.
	const SColor c0(0x10, 0x20, 0xD0, 0x30), c1(0x11, 0x21, 0x31, 0x41), c2(0x12, 0x22, 0x32, 0x42),
		c3(0x13, 0x23, 0x33, 0x43), c4(0x99, 0x99, 0x40, 0x99);
	sky->setSkyColors(c0, c1, c2, c3, c4);
	EXPECT_EQ(sky->getColorCommits(), 1u) << "one mapping of the colours a recolouring";
	const SColor expected[7] = {SColor(0x10, 0x20, 0xFF, 0x30), SColor(0x11, 0x21, 0x71, 0x41), SColor(0x12, 0x22, 0x72, 0x42),
								c3, c2, c1, c0};
	for (std::uint32_t band = 0; band < 7; ++band)
		for (std::uint32_t vertex : sky->getColorBand(band))
			EXPECT_EQ(colorAt(sky->getSkyMesh(), vertex).color, expected[band].color) << "band " << band;
}

TEST_F(SkyBox, DomeHeightsBecomeBandsAndADomeOfMoreThan256KeepsTheLowest)
{
	std::vector<float> many;
	// The extra half step puts height k at k + 0.5 on the 255 scale, so truncation gives exactly
	// key k and rounding error cannot merge two heights.
	for (int k = 0; k < 300; ++k)
		many.push_back(static_cast<float>(k) / 255.0f + 0.5f / 255.0f);
	// Has to exist before make(), since the warning is logged while the node is built.
	LogCapture log;
	make(skytest::skyScene(many));
	EXPECT_EQ(sky->getColorBandCount(), 256u);
	EXPECT_TRUE(log.contains("only the lowest 256", lumora::ELL_WARNING)) << log.text();
	EXPECT_EQ(sky->getColorBand(255)[0], 255u * 4) << "the 256th height is the last band";
	sky->setSkyColors(SColor(1, 2, 3, 4), SColor(1, 2, 3, 4), SColor(1, 2, 3, 4), SColor(1, 2, 3, 4), SColor(0));
	EXPECT_EQ(colorAt(sky->getSkyMesh(), 255 * 4).color, 0xFFFFFFFFu) << "bands above the seventh are white";
	EXPECT_EQ(colorAt(sky->getSkyMesh(), 299 * 4).color, 0xFFFFFFFFu) << "heights past the 256th keep their colour";
}

TEST_F(SkyBox, HeightsBelowTheHorizonShareTheLowestBand)
{
	make(skytest::skyScene({-0.5f, -0.1f, 0.0f, 0.002f, 0.5f}));
	ASSERT_EQ(sky->getColorBandCount(), 2u) << "keys 0, 0, 0, 0 (0.51 truncated) and 127";
	// Four of the five heights fall on key 0, with four vertices each: 16.
	EXPECT_EQ(sky->getColorBand(0).size(), 16u);
}

TEST_F(SkyBox, TheNightImageShiftsOnceAndTheDayRestoresTheSavedCoordinatesExactly)
{
	const float v0 = 0.7f, v1 = 0.3f + 1e-7f;
	make(skytest::skyScene(kSevenHeights, true, true, v0, v1));
	lumora::scene::ISceneNode* city = sky->getCityMesh();
	ASSERT_NE(city, nullptr);
	// Switched on first, so that the check below can tell a restored option from one left off.
	world.device->Driver->setOption(16, true);
	sky->setNight(true);
	// A second shift would take v0 from 0.45 to 0.20.
	sky->setNight(true);
	EXPECT_FLOAT_EQ(texV(city, 0), v0 - 0.25f) << "shifted once";
	EXPECT_FLOAT_EQ(texV(city, 1), v1 - 0.25f);
	EXPECT_TRUE(world.device->Driver->getOption(16)) << "option 16 comes back on";
	// Guards the unsigned size() - 2 below, which would wrap with fewer than two entries. The last
	// two entries are the off and on around the rewrite.
	ASSERT_GE(world.device->Driver->Options.size(), 2u);
	EXPECT_FALSE(world.device->Driver->Options[world.device->Driver->Options.size() - 2].second) << "off while rewriting";
	sky->setNight(false);
	// EXPECT_FLOAT_EQ would accept a value a few steps away, so the bits are compared instead.
	EXPECT_EQ(std::bit_cast<std::uint32_t>(texV(city, 0)), std::bit_cast<std::uint32_t>(v0)) << "bit for bit";
	EXPECT_EQ(std::bit_cast<std::uint32_t>(texV(city, 1)), std::bit_cast<std::uint32_t>(v1));

	sky->setCityColor(SColor(1, 2, 3, 4));
	for (std::uint32_t v = 0; v < 4; ++v)
		EXPECT_EQ(colorAt(city, v).color, SColor(1, 2, 3, 4).color);
}

TEST_F(SkyBox, TheBackgroundTextureIsSetOncePerNameAndRepeats)
{
	writeTexture("back.tga");
	writeTexture("other.tga");
	make(skytest::skyScene(kSevenHeights), "back.tga");
	lumora::video::CTextureManager& textures = *world.device->Driver->getTextureManager();
	const boost::intrusive_ptr<lumora::video::ITexture> back = textures.getTexture("back.tga");
	ASSERT_TRUE(back);
	for (std::uint32_t axis = 0; axis < 3; ++axis)
		EXPECT_EQ(back->getWrap(axis), lumora::video::ETW_REPEAT) << axis;
	EXPECT_TRUE(sky->getMaterialRef(true)) << "the far city's material is kept";
	EXPECT_EQ(sky->getMaterialRef(true), sky->getCityMesh()->getMaterial(0));
	EXPECT_FALSE(sky->getMaterialRef(false)) << "the second material stays empty";

	// Clamp serves as a marker: setting the texture up again would turn it back to repeat.
	back->setWrap(0, lumora::video::ETW_CLAMP);
	sky->setBackgroundTexture("back.tga");
	EXPECT_EQ(back->getWrap(0), lumora::video::ETW_CLAMP) << "the same name again does nothing";
	sky->setBackgroundTexture("other.tga");
	EXPECT_STREQ(sky->getBackgroundTextureName().c_str(), "other.tga");
	const boost::intrusive_ptr<lumora::video::ITexture> other = textures.getTexture("other.tga");
	ASSERT_TRUE(other);
	EXPECT_EQ(other->getWrap(1), lumora::video::ETW_REPEAT);
}

TEST_F(SkyBox, ItRegistersInTheAutomaticPassWithTheLargestKeyAndNamesItsType)
{
	make(skytest::skyScene(kSevenHeights));
	EXPECT_EQ(sky->getType(), 1601792883u);
	EXPECT_EQ(sky->getMaterialCount(), 2u);
	EXPECT_EQ(sky->clone(), nullptr);
	world.device->Scenes->Registrations.clear();
	EXPECT_TRUE(sky->onRegisterSceneNode());
	ASSERT_EQ(world.device->Scenes->Registrations.size(), 1u);
	EXPECT_EQ(world.device->Scenes->Registrations[0].Pass, 3);
	EXPECT_EQ(world.device->Scenes->Registrations[0].Layer, 0x7FFFFFFF);
}

TEST_F(SkyBox, RenderDrawsInTheFarSliceWithTheHugeFarValueAndLeavesTheNearLayerSetUp)
{
	gPerformanceProfile.perfFarHighRes = 1500;
	depthSplit = 0.25f;
	make(skytest::skyScene(kSevenHeights));
	ASSERT_NE(sky->sunBillboard, nullptr);
	ASSERT_NE(sky->moonBillboard, nullptr);
	// The directions are offsets from the camera. The sun at -49.9 lies just above the cut-off and
	// is drawn; the moon at exactly -50 is not.
	sky->sunBillboard->direction = {0, 1000, -49.9f};
	sky->moonBillboard->direction = {0, -1000, -50.0f};
	world.camera->setPosition({300, 400, 10});
	world.camera->setTarget({300, 500, 10});
	world.camera->updateAbsolutePosition(false);
	skytest::SkyDriver& driver = *world.device->Driver;
	driver.Draws = 0;
	driver.DepthRanges.clear();

	sky->render(nullptr);
	ASSERT_EQ(driver.DepthRanges.size(), 2u);
	// The far slice, from the split to 1, comes first for the sky. The near slice is set last and
	// stays in force for whatever draws next.
	EXPECT_EQ(driver.DepthRanges[0], (std::pair<float, float>(0.25f, 1.0f)));
	EXPECT_EQ(driver.DepthRanges[1], (std::pair<float, float>(0.0f, 0.25f)));
	EXPECT_EQ(driver.Draws, 3) << "the dome, the sun above the horizon and the far city";
	EXPECT_FLOAT_EQ(world.camera->getFarValue(), 1500.0f);
	EXPECT_FALSE(sky->isVisible());
	EXPECT_FALSE(sky->sunBillboard->isVisible()) << "hidden again after the draw";
	// The sky follows the camera in x and y only, whereas the sun takes all three axes: 400 + 1000
	// = 1400 in y and 10 - 49.9 in z.
	EXPECT_EQ(sky->getPosition(), (lumora::core::vector3d<float>(300, 400, 0)));
	EXPECT_EQ(sky->sunBillboard->getPosition(), (lumora::core::vector3d<float>(300, 1400, 10 - 49.9f)));
	const lumora::core::quaternion& turn = sky->getSkyMesh()->getRotation();
	EXPECT_NEAR(turn.Z, -std::sin(0.7853982f), 1e-5f) << "heading north: half of -90 degrees about z";
	EXPECT_NEAR(turn.W, std::cos(0.7853982f), 1e-5f);

	sky->sunBillboard->direction.Z = -50.0f;
	driver.Draws = 0;
	sky->render(nullptr);
	EXPECT_EQ(driver.Draws, 2) << "a body at -50 is below the horizon";
}

TEST_F(SkyBox, WithTheSkySwitchedOffOnlyTheFarValueAndTheDepthRangeAreSet)
{
	gPerformanceProfile.perfFarHighRes = 1500;
	depthSplit = 0.5f;
	make(skytest::skyScene(kSevenHeights));
	gDrawSkybox = false;
	// A value that render() must overwrite, so finding 1500 proves that it set the far value even
	// with the sky off.
	world.camera->setFarValue(9999.0f);
	skytest::SkyDriver& driver = *world.device->Driver;
	driver.Draws = 0;
	driver.DepthRanges.clear();
	sky->render(nullptr);
	EXPECT_EQ(driver.Draws, 0);
	ASSERT_EQ(driver.DepthRanges.size(), 1u);
	EXPECT_EQ(driver.DepthRanges[0], (std::pair<float, float>(0.0f, 0.5f)));
	EXPECT_FLOAT_EQ(world.camera->getFarValue(), 1500.0f);
	EXPECT_EQ(sky->getPosition(), (lumora::core::vector3d<float>(0, 0, 0))) << "not moved to the camera";
}

TEST_F(SkyBox, ASceneWithoutTheDomeIsLoggedAndDrawsNothing)
{
	LogCapture log;
	depthSplit = 0.5f;
	// The far city is in the file and only the dome is left out, so a null city mesh comes from
	// the missing dome.
	make(skytest::skyScene(kSevenHeights, false, true));
	EXPECT_TRUE(log.contains("no \"sky-mesh\"", lumora::ELL_ERROR)) << log.text();
	EXPECT_EQ(sky->getSkyMesh(), nullptr);
	EXPECT_EQ(sky->getCityMesh(), nullptr) << "no far city without its sky either";
	// Neither call has a mesh to work on here; the test passes only if both return without
	// touching one.
	sky->setSkyColors(SColor(0), SColor(0), SColor(0), SColor(0), SColor(0));
	sky->setNight(true);
	skytest::SkyDriver& driver = *world.device->Driver;
	driver.Draws = 0;
	driver.DepthRanges.clear();
	sky->render(nullptr);
	EXPECT_EQ(driver.Draws, 0);
	ASSERT_EQ(driver.DepthRanges.size(), 1u) << "the near layer still gets its range";
}

TEST_F(SkyBox, TheSwitchesLeaveOutTheFarCityAndTheBodies)
{
	gDrawSkyboxTexture = false;
	gDrawSkyboxSun = false;
	make(skytest::skyScene(kSevenHeights), "back.tga");
	// Set back at once, before any ASSERT_ can leave the test early. The node has already read
	// both switches while it was built.
	gDrawSkyboxTexture = true;
	gDrawSkyboxSun = true;
	EXPECT_EQ(sky->getCityMesh(), nullptr);
	EXPECT_EQ(sky->sunBillboard, nullptr);
	ASSERT_NE(sky->moonBillboard, nullptr);
	// render() gives the bodies world positions, which a parent that moves with the camera would
	// offset a second time.
	EXPECT_EQ(sky->moonBillboard->getParent(), world.root()) << "the bodies hang under the scene root";
	EXPECT_EQ(sky->moonBillboard->getRenderingLayer(), 100);
	EXPECT_STREQ(sky->getBackgroundTextureName().c_str(), "");
}
} // namespace skyboxtest
