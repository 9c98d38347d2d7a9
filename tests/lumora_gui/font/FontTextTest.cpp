/*
 * Draws and measures text with the three-glyph font, whose widths of 4, 5 and 6 make every
 * expected position a short sum. Drawing goes through the fixture's recording driver, and the
 * recorder turns each image call into a record or a text line to compare. Measuring is checked
 * directly on the font, and the last test covers a font that has no environment at all.
 */
#include "lumora_gui/font/FontTestSupport.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

// Codes 32, 33 and 34 (" ", "!", '"') are 4, 5 and 6 pixels wide and 7 high.

TEST_F(FontTest, DrawingPlacesOneSpritePerCharacterAndMissingCharactersDrawAsTheSpace)
{
	CGUIFont* font = loadThreeGlyphs();
	const Rect clip(0, 0, 100, 100);
	// The tilde has no glyph and is drawn as the 4-pixel space. The pen moves from 10 to 10 + 5 =
	// 15 and then to 15 + 4 = 19.
	font->draw(L"!~\"", Rect(10, 20, 200, 40), video::colorFromARGB(0xFF102030), false, false, &clip);
	font->setKerningWidth(2);
	// With a kerning of 2 the second character starts at 10 + 5 + 2 = 17. No clip is passed, so
	// the recorded lines end at "alpha".
	font->draw(L"!!", Rect(10, 50, 200, 70), video::colorFromARGB(0x80FFFFFF));
	EXPECT_EQ(Recorder.lines(), (std::vector<std::string>{
									"image glyphs.png at 10 20 from 5 0 10 7 FF102030 alpha clip 0 0 100 100",
									"image glyphs.png at 15 20 from 0 0 4 7 FF102030 alpha clip 0 0 100 100",
									"image glyphs.png at 19 20 from 11 0 17 7 FF102030 alpha clip 0 0 100 100",
									"image glyphs.png at 10 50 from 5 0 10 7 80FFFFFF alpha",
									"image glyphs.png at 17 50 from 5 0 10 7 80FFFFFF alpha",
								}));
}

TEST_F(FontTest, CentringHalvesTheSpareRoomRoundingDown)
{
	CGUIFont* font = loadThreeGlyphs();
	// Across, 4 - 5 = -1 halves to -1 when rounded down, giving x = 9; truncation would give 10.
	// Down, 20 - 7 = 13 halves to 6, giving y = 26.
	font->draw(L"!", Rect(10, 20, 14, 40), video::SColor(0xFFFFFFFFu), true, true); // one pixel too narrow
	// One spare pixel in each direction halves to 0, so the glyph stays at the corner (10, 20).
	font->draw(L"!", Rect(10, 20, 16, 28), video::SColor(0xFFFFFFFFu), true, true); // one pixel to spare
	ASSERT_EQ(Recorder.Records.size(), 2u);
	EXPECT_EQ(Recorder.Records[0].Call.Destination.UpperLeftCorner, (core::position2d<std::int32_t>(9, 26)));
	EXPECT_EQ(Recorder.Records[1].Call.Destination.UpperLeftCorner, (core::position2d<std::int32_t>(10, 20)));
}

TEST_F(FontTest, DimensionsMeasureTheWidestLineAndCountLines)
{
	CGUIFont* font = loadThreeGlyphs();
	struct DimensionCase
	{
		const wchar_t* text;
		std::int32_t kerning;
		std::int32_t width;
		std::int32_t height;
	};
	// Kerning is added after each character, the last included: 5 + 4 + 6 + 3 * 1 = 18. A carriage
	// return followed by a line feed is one break, but the reverse order is two, hence 21 high. A
	// break at the end still opens another line of 7.
	const DimensionCase cases[] = {
		{L"", 0, 0, 7},
		{L"!", 0, 5, 7},
		{L"! \"", 0, 15, 7},
		{L"! \"", 1, 18, 7},
		{L"!\r\n\"", 0, 6, 14},
		{L"\"\r!", 0, 6, 14},
		{L"!\n\n!", 0, 5, 21},
		{L"!\n\r\"", 0, 6, 21},
		{L"!\"\r\n", 0, 11, 14},
	};
	for (const DimensionCase& c : cases)
	{
		font->setKerningWidth(c.kerning);
		EXPECT_EQ(font->getDimension(c.text), (core::dimension2d<std::int32_t>(c.width, c.height)))
			<< "kerning " << c.kerning << " text of " << std::wcslen(c.text) << " characters";
	}
}

TEST_F(FontTest, CharacterFromPositionCountsWidthsWithoutKerning)
{
	CGUIFont* font = loadThreeGlyphs();
	// A kerning this large would shift every result below if it were counted.
	font->setKerningWidth(100);
	EXPECT_EQ(font->getCharacterFromPos(L"!\"!", 0), 0);
	// The widths 5, 6 and 5 end at 5, 11 and 16, and an end position still belongs to its
	// character. So 5 gives index 0, 6 gives index 1, 16 gives index 2, and 17 lies past the text.
	EXPECT_EQ(font->getCharacterFromPos(L"!\"!", 5), 0);
	EXPECT_EQ(font->getCharacterFromPos(L"!\"!", 6), 1);
	EXPECT_EQ(font->getCharacterFromPos(L"!\"!", 16), 2);
	EXPECT_EQ(font->getCharacterFromPos(L"!\"!", 17), -1);
	EXPECT_EQ(font->getCharacterFromPos(L"", 0), -1);
}

TEST_F(FontTest, TheUtf8FormsDrawAndMeasureNothing)
{
	CGUIFont* font = loadThreeGlyphs();
	font->draw("!!", Rect(0, 0, 100, 100), video::SColor(0xFFFFFFFFu));
	font->drawInTexture(L"!!", nullptr, Rect(0, 0, 100, 100), video::SColor(0xFFFFFFFFu));
	font->drawInTexture("!!", nullptr, Rect(0, 0, 100, 100), video::SColor(0xFFFFFFFFu));
	EXPECT_TRUE(Recorder.Records.empty());
	EXPECT_EQ(font->getDimension("!!"), (core::dimension2d<std::int32_t>(0, 0)));
	// A bitmap font ignores border and tracking: the tracking still reads 0, and two characters
	// still measure 5 + 5 = 10.
	font->setBorder(3, video::SColor(0xFFFFFFFFu));
	font->setTracking(5);
	EXPECT_EQ(font->getTracking(), 0);
	EXPECT_EQ(font->getDimension(L"!!"), (core::dimension2d<std::int32_t>(10, 7)));
	EXPECT_EQ(font->getType(), EGFT_BITMAP);
	font->setKerningHeight(4);
	EXPECT_EQ(font->getKerningHeight(), 4);
}

TEST(FontWithoutEnvironment, LoadsNothingAndDrawsNothing)
{
	RecordingDriver journal;
	GUIDrawingRecorder recorder(journal);
	CGUIFont* font = new CGUIFont(nullptr, "font.png");
	EXPECT_EQ(font->getSpriteBank(), nullptr);
	EXPECT_FALSE(font->load("font.png"));
	font->draw(L"abc", Rect(0, 0, 10, 10), video::SColor(0xFFFFFFFFu));
	EXPECT_TRUE(recorder.Records.empty());
	// With no glyphs loaded even the height is 0, whereas a loaded font gives one line height for
	// empty text.
	EXPECT_EQ(font->getDimension(L"abc"), (core::dimension2d<std::int32_t>(0, 0)));
	font->drop();
}
