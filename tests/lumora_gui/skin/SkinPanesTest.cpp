/*
 * Checks the skin's pane drawing by running every entry of kPaneCases for each look and comparing
 * the recorded lines as text. Two further tests pin the rounding and clamping of colour blends,
 * and the rectangle that the window background returns with and without a driver.
 */
#include <gtest/gtest.h>

#include "fixtures/GUIDrawingRecorder.h"
#include "lumora_gui/skin/SkinPaneCases.h"

using namespace skin_panes;

TEST(SkinPanes, EachLookDrawsExactlyThePanesRectanglesAndColours)
{
	for (const SLook& look : Looks)
		for (const PaneCase& c : kPaneCases)
		{
			// A fresh driver and recorder for each case keep the lines of one pane out of the next
			// comparison.
			RecordingDriver driver;
			GUIDrawingRecorder recorder(driver);
			CGUISkin* skin = new CGUISkin(look.Type, &driver);
			c.draw(*skin);
			EXPECT_EQ(recorder.lines(), c.expected(look)) << c.name << ", skin type " << look.Type;
			skin->drop();
		}
}

TEST(SkinPanes, BlendsAreWorkedOutInSinglePrecision)
{
	// 210 + (50 - 210) x 0.6f is exactly 114 in single precision; a double sum over the float
	// factor gives 113.99999 and truncates to 113.
	EXPECT_EQ(CGUISkin::blend(video::colorFromARGB(0x65D2D2D2), video::colorFromARGB(0x65323232), 0.6f),
			  video::colorFromARGB(0x65727272));
	// 240 + 15 x 0.1 is 241.5, which truncates to 241, or 0xF1.
	EXPECT_EQ(CGUISkin::blend(video::colorFromARGB(0xF0F0F0F0), video::colorFromARGB(0xFFFFFFFF), 0.1f),
			  video::colorFromARGB(0xF1F1F1F1));
	// A factor of 2 overshoots: alpha reaches 510 and red -255.
	EXPECT_EQ(CGUISkin::blend(video::colorFromARGB(0x00FF0080), video::colorFromARGB(0xFF00FF80), 2.0f),
			  video::colorFromARGB(0xFF00FF80))
		<< "clamped to 0..255";
}

TEST(SkinPanes, WithoutADriverNothingIsDrawnAndTheWindowAnswersItsRectangle)
{
	RecordingDriver journal;
	GUIDrawingRecorder recorder(journal);
	CGUISkin* skin = new CGUISkin(EGST_WINDOWS_METALLIC, nullptr);
	EXPECT_EQ(skin->draw3DWindowBackground(nullptr, true, video::SColor(0xFFFFFFFFu), kPane, &kClip), kPane);
	for (const PaneCase& c : kPaneCases)
		c.draw(*skin);
	skin->draw2DRectangle(nullptr, video::SColor(0xFFFFFFFFu), kPane);
	EXPECT_TRUE(recorder.Records.empty());
	skin->drop();

	RecordingDriver driver;
	skin = new CGUISkin(EGST_WINDOWS_METALLIC, &driver);
	EXPECT_EQ(skin->draw3DWindowBackground(nullptr, false, video::SColor(0xFFFFFFFFu), kPane), Rect(12, 22, 108, 39))
		<< "the title bar, also when it is not drawn";
	// The bar follows the button width: 20 + 4 + 20 = 44.
	skin->setSize(EGDS_WINDOW_BUTTON_WIDTH, 20);
	EXPECT_EQ(skin->draw3DWindowBackground(nullptr, true, video::SColor(0xFFFFFFFFu), kPane), Rect(12, 22, 108, 44));
	skin->drop();
}
