// Pixel checks of the skin panes, of a bitmap-font glyph and of a button drawn by the environment on
// Mesa's OpenGL ES 1.1 driver, in an 8-bit-per-channel pbuffer.

#include <gtest/gtest.h>

#include "fixtures/FontImageFixture.h"
#include "fixtures/GUIDrawingRecorder.h"
#include "fixtures/GUITestEnvironment.h"
#include "lumora/gui/CGUIFont.h"
#include "lumora/gui/IGUIButton.h"
#include "lumora/io/IReadFile.h"
#include "lumora_gui/pixels/GLPixelRig.h"
#include "lumora_gui/skin/SkinPaneCases.h"

using namespace skin_panes;
using namespace gui_pixels;

// For three chosen pane cases under each look, the skin draws through the real driver, and
// composite() works out the same pixels from the lines the case expects. Drawing and expectation
// meet only at the probes, so a difference means that the blending, the corner interpolation or
// the placement disagrees.
TEST(GUIPixels, SkinPanesReadBackAsTheirStackedFills)
{
	// The probes step inward from the outermost corners. composite() treats right and bottom edges
	// as exclusive, so x = 109 is the last column of a fill that ends at 110.
	const int probes[][2] = {{10, 20}, {109, 20}, {10, 69}, {109, 69}, {11, 21}, {108, 21},
							 {11, 68}, {107, 67}, {12, 22}, {60, 45}, {30, 30}};
	const char* const panes[] = {"button pane, standard", "sunken pane, filled", "window background with a title bar"};
	for (const SLook& look : Looks)
		for (const PaneCase& c : kPaneCases)
		{
			// Cases are picked by exact name, and one that matches none of the three is skipped,
			// so these strings must follow the case table's names.
			bool wanted = false;
			for (const char* name : panes)
				wanted |= std::string(name) == c.name;
			if (!wanted)
				continue;
			// Each pane gets its own context and driver, so no state or earlier fill carries over
			// into the next case.
			GLRig rig;
			ASSERT_TRUE(rig.Ready) << "no OpenGL ES 1.1 pbuffer";
			// The skin is made on the rig's driver and dropped before the rig leaves scope,
			// because the rig's destructor gives up the driver.
			CGUISkin* skin = new CGUISkin(look.Type, rig.Driver);
			rig.begin();
			c.draw(*skin);
			const std::vector<std::uint8_t> rgba = rig.finish();
			skin->drop();
			const Lines lines = c.expected(look);
			for (const auto& probe : probes)
			{
				const SRgba expected = composite(lines, probe[0], probe[1]);
				const std::uint8_t* got = &rgba[(std::size_t(probe[1]) * kWidth + probe[0]) * 4];
				// Alpha is left out, as composite() blends only red, green and blue. The tolerance
				// absorbs 8-bit rounding: 0x80404040 over the clear red of 32 works out at about
				// 48.06, which the buffer can hold only as a whole number.
				for (int i = 0; i < 3; ++i)
					EXPECT_NEAR(float(got[i]), expected.Channel[i], 2.0f)
						<< c.name << ", type " << look.Type << ", pixel " << probe[0] << "," << probe[1] << ": got "
						<< describe(got);
			}
		}
}

TEST(GUIPixels, AGlyphCoversExactlyItsInkBoxInTheDrawColour)
{
	GLRig rig;
	ASSERT_TRUE(rig.Ready) << "no OpenGL ES 1.1 pbuffer";
	GUITestEnvironment environment(rig.Driver);
	// Glyph "!" is 5 wide and 7 high; its ink is the box without the top row and left column.
	const font_fixtures::SFontImage image = font_fixtures::framedGlyphs({4, 5, 6}, 7);
	image_fixtures::Bytes png = font_fixtures::toPng(image, true);
	lumora::io::IReadFile* file = lumora::io::createMemoryReadFile(png.data(), int(png.size()), "glyphs.png", false);
	lumora::gui::CGUIFont* font = new lumora::gui::CGUIFont(&environment, "glyphs.png");
	ASSERT_TRUE(font->load(file));
	file->drop();

	// Full alpha makes a covered pixel exactly this colour, so the expectation needs no blending.
	const std::uint32_t ink = 0xFFFF8000;
	rig.begin();
	font->draw(L"!", Rect(30, 40, 100, 100), lumora::video::colorFromARGB(ink));
	const std::vector<std::uint8_t> rgba = rig.finish();
	font->drop();

	// The scan reaches five pixels past the ink on every side, so a shifted, stretched or bleeding
	// glyph fails as well as a missing one.
	for (int y = 36; y < 52; ++y)
		for (int x = 26; x < 40; ++x)
		{
			// The glyph starts at (30, 40) and its ink one pixel further in: columns 30 + 1 to 30
			// + 5 and rows 40 + 1 to 40 + 7, with the ends exclusive.
			const bool inBox = x >= 31 && x < 35 && y >= 41 && y < 47;
			const SRgba expected = fromArgb(inBox ? ink : kClear);
			const std::uint8_t* got = &rgba[(std::size_t(y) * kWidth + x) * 4];
			for (int i = 0; i < 3; ++i)
				EXPECT_NEAR(float(got[i]), expected.Channel[i], 2.0f) << "pixel " << x << "," << y << ": got " << describe(got);
		}
}

TEST(GUIPixels, ADefaultSkinButtonDrawnByTheEnvironmentReadsBackAsItsPane)
{
	GLRig rig;
	ASSERT_TRUE(rig.Ready) << "no OpenGL ES 1.1 pbuffer";
	GUITestEnvironment environment(rig.Driver);
	environment.addButton(kPane, nullptr, -1, L"OK");
	// The recorder takes the place of the device's 2D driver through the callback, so it must
	// exist before drawAll(). Declared after the rig, it is destroyed first, while the captured
	// reference is still valid.
	GUIDrawingRecorder recorder(rig.Driver, [&rig](lumora::video::C2DDriver* d) { rig.install(d); }, true);
	rig.begin();
	environment.drawAll();
	const std::vector<std::uint8_t> rgba = rig.finish();

	// The frame lines and the face's corners, away from the caption in the middle.
	const int probes[][2] = {{10, 20}, {109, 20}, {10, 69}, {109, 69}, {11, 21}, {108, 21},
							 {11, 68}, {107, 67}, {12, 22}, {106, 66}, {30, 30}, {90, 60}};
	// Looks is indexed by the skin type's value, so its entries must stay in the enum's order.
	const Lines lines = kPaneCases[0].expected(Looks[EGST_WINDOWS_METALLIC]);
	for (const auto& probe : probes)
	{
		const SRgba expected = composite(lines, probe[0], probe[1]);
		const std::uint8_t* got = &rgba[(std::size_t(probe[1]) * kWidth + probe[0]) * 4];
		for (int i = 0; i < 3; ++i)
			EXPECT_NEAR(float(got[i]), expected.Channel[i], 2.0f)
				<< "pixel " << probe[0] << "," << probe[1] << ": got " << describe(got);
	}
	// composite() knows nothing of images, so the caption is checked by its recorded rectangles
	// instead: one image for each letter of "OK", inside the frame lines.
	int glyphs = 0;
	for (const GUIDrawingRecorder::SRecord& r : recorder.Records)
		if (r.Call.Form == GUIDrawingRecorder::EF_IMAGE)
		{
			++glyphs;
			const Rect& box = r.Call.Destination;
			EXPECT_TRUE(box.UpperLeftCorner.X >= 11 && box.LowerRightCorner.X <= 108 && box.UpperLeftCorner.Y >= 21 &&
						box.LowerRightCorner.Y <= 68)
				<< GUIDrawingRecorder::describe(r.Call);
		}
	EXPECT_EQ(glyphs, 2) << "the caption's two glyphs";
}
