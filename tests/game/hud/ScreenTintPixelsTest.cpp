// The screen tint on an OpenGL ES 1.1 target: the container's "Multiply" multiplies the band's
// gradient into the frame, and leaves the frame above the band alone.
#include <gtest/gtest.h>

#include "Data/ASprite/ASprite.h"
#include "Game/HUD/Elements/ScreenTint.h"
#include "Game/Performance/PerformanceProfile.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Utils/Tweak/EnvZoneTweakGroup.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "fixtures/ContainerWriterGameEffects.h"
#include "fixtures/ContainerWriterTint.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/TempDir.h"
#include "game/support/PixelsStage.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/IVideoDriver.h"

namespace screentintpixelstest
{
constexpr int kWidth = 480;
constexpr int kHeight = 320;

TEST(ScreenTintPixels, TheBandMultipliesTheFrameByItsGradientAndLeavesTheRestGrey)
{
	GLTestContext context(kWidth, kHeight);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	TempDir dir;
	ASSERT_TRUE(default_effects::write(dir.path()));
	ASSERT_TRUE(dir.write(game_effects::kAlphaTestFile, game_effects::alphaTestContainer()));
	ASSERT_TRUE(dir.write(tint_effects::kImageFile, tint_effects::effectImage()));
	lumora::SCreationParameters parameters;
	parameters.DriverType = 2;
	parameters.WindowWidth = kWidth;
	parameters.WindowHeight = kHeight;
	auto* device = new pixelsstage::Scene2DGLDevice(dir, parameters);
	ASSERT_TRUE(device->Initialised);
	ASprite::setDevice(device);
	const bool savedSwitch = gPerformanceProfile.switches[PerformanceProfile::kScreenTintSwitch];
	const float savedRatio = gEnvZoneTopBottomRatio;
	gPerformanceProfile.switches[PerformanceProfile::kScreenTintSwitch] = true;
	gEnvZoneTopBottomRatio = 40.0f;
	{
		ScreenTint tint;
		ASSERT_TRUE(tint.getMaterial());
		tint.setColours(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFF0000u);
		tint.show();
		lumora::video::IVideoDriver* driver = device->getVideoDriver();
		const auto frame = [&](float intensity) {
			tint.setIntensity(intensity);
			driver->setClearColor(lumora::video::SColor(128, 128, 128, 255));
			driver->beginScene();
			driver->clearBuffers(-1);
			driver->beginScene2D();
			tint.draw();
			driver->endScene2D();
			driver->endScene();
		};
		// The band runs from y 192 (the middle colour, white) to 320 (the bottom one, red): a pixel
		// row takes the gradient at its centre, so green and blue fall as 1 - (y + 0.5 - 192) / 128.
		frame(1.0f);
		const auto expected = [](int y) {
			return static_cast<int>(128.0f * (1.0f - (static_cast<float>(y) + 0.5f - 192.0f) / 128.0f) + 0.5f);
		};
		// Both edges too: the column's first texel is white, its neighbour is not.
		for (const int x : {0, 1, 240, 478, 479})
		{
			SCOPED_TRACE(x);
			for (const int y : {kHeight - 1, 256, 200})
			{
				const auto p = context.pixel(x, y);
				EXPECT_TRUE(pixelsstage::near(p, 128, expected(y), expected(y), 3)) << y << ": " << pixelsstage::describe(p);
			}
			for (const int y : {0, 100, 190, 191})
			{
				const auto above = context.pixel(x, y);
				EXPECT_TRUE(pixelsstage::near(above, 128, 128, 128, 1)) << y << ": " << pixelsstage::describe(above);
			}
		}
	}
	gPerformanceProfile.switches[PerformanceProfile::kScreenTintSwitch] = savedSwitch;
	gEnvZoneTopBottomRatio = savedRatio;
	ASprite::setDevice(nullptr);
	device->drop();
}
} // namespace screentintpixelstest
