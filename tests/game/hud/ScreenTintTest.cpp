// The screen tint on the recording 2D driver: the band's place, source column, corner colours and
// alphas, the switches that keep it from drawing, the driver state around its draw, its place in
// the overlay list, and the missing container, effect and texture.
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "Core/Application.h"
#include "Game/HUD/Elements/ScreenTint.h"
#include "Game/Performance/PerformanceProfile.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Utils/Tweak/EnvZoneTweakGroup.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/ContainerWriterGameEffects.h"
#include "fixtures/ContainerWriterTint.h"
#include "fixtures/LogCapture.h"
#include "game/hud/HudFixture.h"
#include "game/sprites/SpriteSheetFixture.h"
#include "game/support/PixelsStage.h"
#include "lumora/video/CMaterial.h"

namespace screentinttest
{
using Capture = capture::Capture2DDriver;
using lumora::video::SColor;

// Starts with the switches and the ratio set so that a shown tint draws, so a test need only turn
// off the condition it is about. The three globals outlive the fixture, so the destructor puts
// back what it found and later tests see no change.
class ScreenTintTest : public spritesheettest::SpriteSheetTest
{
protected:
	ScreenTintTest()
	{
		// The phones' ES 1.1 takes the 128 x 64 image; the null driver only when told.
		device.Driver->allowFeatures(lumora::video::EVDF_NON_SQUARE_TEXTURES);
		gPerformanceProfile.switches[PerformanceProfile::kScreenTintSwitch] = true;
		TweakEnableRetroEffect = true;
		// Forty percent of the 320 pixel height is 128, so the band's top is expected at 320 - 128
		// = 192.
		gEnvZoneTopBottomRatio = 40.0f;
	}
	~ScreenTintTest() override
	{
		gPerformanceProfile.switches[PerformanceProfile::kScreenTintSwitch] = savedSwitch;
		TweakEnableRetroEffect = savedRetro;
		gEnvZoneTopBottomRatio = savedRatio;
	}
	//! The container with "AlphaTest" and "Multiply", and the band's image.
	void writeTintFiles()
	{
		ASSERT_TRUE(dir.write(game_effects::kAlphaTestFile, game_effects::alphaTestContainer()));
		ASSERT_TRUE(dir.write(tint_effects::kImageFile, tint_effects::effectImage()));
	}
	Capture& capture() { return *device.Capture; }

	// Member initialisers run before the constructor's body, so these three hold the values from
	// before the body overwrites the globals. Saving them in the body after the assignments would
	// restore the test's own values.
	const bool savedSwitch = gPerformanceProfile.switches[PerformanceProfile::kScreenTintSwitch];
	const bool savedRetro = TweakEnableRetroEffect;
	const float savedRatio = gEnvZoneTopBottomRatio;
};

TEST_F(ScreenTintTest, TheBandFadesFromTheMiddleToTheBottomColourAtTheIntensitysAlpha)
{
	// The files have to be there before the tint is made, as its material is asserted straight
	// after construction.
	writeTintFiles();
	LogCapture log;
	ScreenTint tint;
	ASSERT_TRUE(tint.getMaterial()) << "\"Multiply\" of the container";
	EXPECT_FALSE(tint.isVisible()) << "made hidden";
	// The middle's own alpha byte is replaced; the top colour is kept and not drawn.
	tint.setColours(0xFF102030u, 0x40FFFFFFu, 0xFFFF0000u);
	tint.show();

	struct SCase
	{
		float intensity;
		std::uint32_t alpha;
	};
	// The fraction is cut, not rounded: 0.5 * 255 = 127.5 gives 127. NaN needs its own row because
	// every ordered comparison with it is false, so a clamp built on comparisons alone could let
	// it through.
	const SCase cases[] = {{0.0f, 0},
						   {1.0f, 255},
						   {0.5f, 127},
						   {1.5f, 255}, // clamped: not the byte of 382
						   {-0.25f, 0},
						   {std::numeric_limits<float>::quiet_NaN(), 0}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.intensity);
		// A world transform that is not the identity goes in before each draw. Without it the
		// identity check below would pass even if the tint never set the transform itself.
		lumora::core::CMatrix4<float> scaled;
		scaled[0] = 2.0f; // the sprites' design-space scale, say
		device.Driver->setTransform(lumora::video::ETS_WORLD, scaled);
		// Emptied for each case, so that a size of 1 means one draw by this case and index 0 is
		// that draw's entry.
		capture().Materials.clear();
		capture().Techniques.clear();
		tint.setIntensity(c.intensity);
		tint.draw();
		ASSERT_EQ(capture().Materials.size(), 1u);
		const Capture::SCall& call = capture().Last;
		EXPECT_EQ(call.Form, Capture::EF_CURRENT_MATERIAL);
		EXPECT_EQ(call.Destination, Capture::Rect(0, 192, 480, 320));
		EXPECT_EQ(call.Source, Capture::Rect(64, 0, 96, 64)) << "the white column over the image's height\n" << log.text();
		EXPECT_FALSE(call.Clipped);
		// Both colours are expected with the same alpha, although the middle was given 0x40 and
		// the bottom 0xFF: the intensity's byte takes the place of each.
		const SColor middle(255, 255, 255, c.alpha), bottom(255, 0, 0, c.alpha);
		// Upper-left, lower-left, lower-right, upper-right.
		EXPECT_EQ(call.Colors[0], middle);
		EXPECT_EQ(call.Colors[1], bottom);
		EXPECT_EQ(call.Colors[2], bottom);
		EXPECT_EQ(call.Colors[3], middle);
		EXPECT_EQ(capture().Materials[0], tint.getMaterial().get());
		EXPECT_EQ(capture().Techniques[0], tint.getMaterial()->getTechnique());
		EXPECT_EQ(device.Driver->Worlds.back(), lumora::core::CMatrix4<float>()) << "identity before the draw";
		EXPECT_EQ(device.Driver->getCurrentMaterial(), nullptr) << "an empty material after it";
		EXPECT_EQ(device.Driver->getCurrentTechnique(), ScreenTint::kNoTechnique);
	}
}

TEST_F(ScreenTintTest, TheRatioSetsTheBandsHeight)
{
	writeTintFiles();
	ScreenTint tint;
	tint.show();
	struct SCase
	{
		float ratio;
		int top;
	};
	// The top is 320 - 320 * ratio / 100, held between 0 and 320: a ratio of 250 would give -480
	// and ends at 0, while -5 would give 336 and ends at 320. Infinity is expected as an empty
	// band at 320, not as a full screen.
	for (const SCase c : {SCase{40.0f, 192}, SCase{0.0f, 320}, SCase{100.0f, 0}, SCase{250.0f, 0}, SCase{-5.0f, 320},
						  SCase{std::numeric_limits<float>::infinity(), 320}})
	{
		// The same tint draws for all the ratios, so the global has to be read at each draw and
		// not kept from construction.
		gEnvZoneTopBottomRatio = c.ratio;
		tint.draw();
		EXPECT_EQ(capture().Last.Destination, Capture::Rect(0, c.top, 480, 320)) << c.ratio;
	}
}

// One condition is off at a time while the others allow drawing, so each zero count has a single
// cause. The count is never reset, and the final 1 shows that only the last draw got through.
TEST_F(ScreenTintTest, NothingIsDrawnWithoutTheTweakTheProfilesSwitchOrWhileHidden)
{
	writeTintFiles();
	ScreenTint tint;
	tint.draw();
	EXPECT_EQ(capture().Count, 0u) << "hidden";
	tint.show();
	TweakEnableRetroEffect = false;
	tint.draw();
	EXPECT_EQ(capture().Count, 0u) << "the tweak off";
	TweakEnableRetroEffect = true;
	gPerformanceProfile.switches[PerformanceProfile::kScreenTintSwitch] = false;
	tint.draw();
	EXPECT_EQ(capture().Count, 0u) << "the profile's switch off";
	gPerformanceProfile.switches[PerformanceProfile::kScreenTintSwitch] = true;
	tint.draw();
	EXPECT_EQ(capture().Count, 1u);
}

TEST_F(ScreenTintTest, AMissingContainerEffectOrTextureIsLoggedOnceAndTheTintStillDraws)
{
	struct SCase
	{
		const char* what;
		bool container, multiply, texture;
		const char* named;
	};
	// Each row leaves out one thing. In the first, the effect's flag has no bearing because the
	// container is not written at all. The last field is the text that the log line must name.
	const SCase cases[] = {{"no container", false, true, true, "AlphaTest.bdae"},
						   {"no \"Multiply\"", true, false, true, "\"Multiply\""},
						   {"no texture", true, true, false, "effect.tga"}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		TempDir other;
		// Each case gets its own device over its own empty directory, so nothing loaded by an
		// earlier case can stand in for the missing file. Its driver is a new one and has to be
		// told again to take the 128 x 64 image.
		spritesheettest::SpriteDevice own(other, 480, 320);
		own.Driver->allowFeatures(lumora::video::EVDF_NON_SQUARE_TEXTURES);
		ASprite::setDevice(&own);
		if (c.container)
		{
			ContainerWriter container;
			ColladaWriter collada(container);
			collada.addEffect(game_effects::alphaTestEffect());
			if (c.multiply)
				collada.addEffect(tint_effects::multiplyEffect());
			collada.finish();
			ASSERT_TRUE(other.write(game_effects::kAlphaTestFile, container.build()));
		}
		if (c.texture)
		{
			ASSERT_TRUE(other.write(tint_effects::kImageFile, tint_effects::effectImage()));
		}
		LogCapture log;
		// Declared after the device and the log, so it is destroyed before them.
		ScreenTint tint;
		tint.show();
		tint.draw();
		tint.draw();
		int naming = 0;
		// Counts the lines that name the missing item over the construction and both draws. A
		// warning repeated at each draw would make this 2.
		for (const LogCapture::SLine& line : log.lines())
			naming += line.text.find(c.named) != std::string::npos ? 1 : 0;
		EXPECT_EQ(naming, 1) << log.text();
		EXPECT_EQ(own.Capture->Count, 2u) << "drawn all the same";
		EXPECT_EQ(bool(tint.getMaterial()), c.container && c.multiply);
		EXPECT_EQ(own.Capture->Techniques.back(), c.container && c.multiply ? tint.getMaterial()->getTechnique()
																			 : ScreenTint::kNoTechnique);
		if (!c.texture)
		{
			EXPECT_EQ(own.Capture->Last.Source.getHeight(), 0) << "no image to sample";
		}
		// The fixture's device goes back in before the case's own one is destroyed at the end of
		// the loop body, so the static pointer does not outlive it.
		ASprite::setDevice(&device);
	}
}

// The HUD's tint is the second widget it registers, after the minimap; an element of layer 1 put
// on the list before it still draws after it.
class ScreenTintLayer : public HudFixture
{
};

TEST_F(ScreenTintLayer, TheTintDrawsFirstWhateverTheRegistrationOrder)
{
	Application::ForgetInstance();
	auto* app = new pixelsstage::PixelsApplication();
	HudElement earlier(nullptr, 0, false);
	app->AddOverlay(&earlier);
	hud.registerWidgets();
	ASSERT_NE(hud.getScreenTint(), nullptr);
	ASSERT_GT(app->GetOverlays().size(), 2u);
	EXPECT_EQ(app->GetOverlays().front(), static_cast<IOverlay*>(hud.getScreenTint()));
	EXPECT_EQ(*std::next(app->GetOverlays().begin()), static_cast<IOverlay*>(&earlier));
	// The widgets and the local element leave the list while the application that holds it still
	// exists.
	hud.unregisterWidgets();
	app->RemoveOverlay(&earlier);
	delete app;
	Application::ForgetInstance();
}
} // namespace screentinttest
