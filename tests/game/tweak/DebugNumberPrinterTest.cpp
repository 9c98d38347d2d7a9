/*
 * Draws debug numbers onto a recording sheet and compares which frames were painted and where. The
 * sheet reports fixed frame sizes, so positions can be worked out by hand. The draw functions
 * reach it through a global target, which has to be set before drawing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Utils/Tweak/DebugNumberPrinter.h"

namespace
{

// Digits are 8 pixels wide, the other frame 5; frame 66 is 12 high. Records every frame drawn.
class RecordingSheet : public IDebugNumberSheet
{
public:
	std::vector<SDebugGlyph> Painted;

	lumora::core::rect<int> GetFrameRect(int frame) const override
	{
		const int width = frame == kDebugOtherCharFrame ? 5 : 8;
		return lumora::core::rect<int>(0, 0, width, frame == kDebugDigitFirstFrame ? 12 : 10);
	}
	void PaintFrame(int frame, int x, int y, int flags) override
	{
		EXPECT_EQ(0, flags);
		Painted.push_back(SDebugGlyph{frame, x, y});
	}
	std::vector<int> frames() const
	{
		std::vector<int> out;
		for (const SDebugGlyph& glyph : Painted)
			out.push_back(glyph.frame);
		return out;
	}
};

struct PrinterFixture : ::testing::Test
{
	RecordingSheet Sheet;
	PrinterFixture() { SetDebugNumberTarget(&Sheet, 320, 240); }
	// The target is global and points into this fixture, so it is cleared before Sheet is
	// destroyed.
	~PrinterFixture() override { SetDebugNumberTarget(nullptr, 0, 0); }
};

TEST_F(PrinterFixture, NumbersAreFormattedAndMappedToFrames)
{
	struct Case
	{
		const char* name;
		void (*draw)();
		std::vector<int> frames;
	};
	// A digit's frame is 66 plus the digit, and other characters share frame 76: "0.00" gives 66,
	// 76, 66, 66. In the long case the format yields thirteen characters, of which ten ones and
	// one zero remain. The huge float nearest to 1e30 begins 10000000150, which explains its 67
	// and 71 near the end.
	const Case cases[] = {
		{"negative float shows 0", [] { DrawDebugFloat(-3.5f, -1, -1, "%.02f"); }, {66, 76, 66, 66}},
		{"negative int keeps its sign", [] { DrawDebugInt(-7, -1, -1, "%02d"); }, {76, 73}},
		{"negative count shows 0", [] { DrawDebugCount(-7, -1, -1, "%02d"); }, {66, 66}},
		{"null format is %i", [] { DrawDebugInt(305, -1, -1, nullptr); }, {69, 66, 71}},
		{"null format of a float is its whole part", [] { DrawDebugFloat(42.9f, -1, -1, nullptr); }, {70, 68}},
		{"not a number shows 0", [] { DrawDebugFloat(__builtin_nanf(""), -1, -1, "%.1f"); }, {66, 76, 66}},
		{"long text is cut to 11 characters", [] { DrawDebugInt(1111111111, -1, -1, "%d000"); },
			{67, 67, 67, 67, 67, 67, 67, 67, 67, 67, 66}},
		{"huge float is cut, not overflowed", [] { DrawDebugFloat(1e30f, -1, -1, "%.2f"); },
			{67, 66, 66, 66, 66, 66, 66, 66, 67, 71, 66}},
	};
	for (const Case& c : cases)
	{
		Sheet.Painted.clear();
		c.draw();
		EXPECT_EQ(c.frames, Sheet.frames()) << c.name;
	}
}

TEST_F(PrinterFixture, ColumnAndRowPlaceTheTextFourPixelsFromTheBorders)
{
	// Only the sign counts: negative is left or top, zero centred, positive right or bottom. The
	// centred case gives x 149 and y 114 by integer division. The height of 12 is that of frame
	// 66, although "1.5" contains no 0.
	struct Case
	{
		int column;
		int row;
		int x;
		int y;
	};
	// "1.5": 8 + 5 + 8 = 21 pixels wide, 12 high.
	const Case cases[] = {
		{-1, -1, 4, 4},
		{0, 0, (320 - 21) / 2, (240 - 12) / 2},
		{-5, 7, 4, 240 - 12 - 4},
		{1, 1, 320 - 21 - 4, 240 - 12 - 4},
	};
	for (const Case& c : cases)
	{
		Sheet.Painted.clear();
		DrawDebugFloat(1.5f, c.column, c.row, "%.1f");
		ASSERT_EQ(3u, Sheet.Painted.size());
		EXPECT_EQ(c.x, Sheet.Painted[0].x) << c.column << "," << c.row;
		EXPECT_EQ(c.x + 8, Sheet.Painted[1].x);
		EXPECT_EQ(c.x + 13, Sheet.Painted[2].x);
		for (const SDebugGlyph& glyph : Sheet.Painted)
			EXPECT_EQ(c.y, glyph.y);
	}
	// After the last case (column 1): the text's right edge is 4 pixels from the right border.
	EXPECT_EQ(320 - 4, Sheet.Painted.back().x + 8);
}

TEST(DebugNumberPrinter, WithoutASheetNothingIsDrawn)
{
	SetDebugNumberTarget(nullptr, 320, 240);
	DrawDebugFloat(1.0f, 0, 0, "%.1f");
	DrawDebugInt(1, 0, 0, nullptr);
	DrawDebugCount(1, 0, 0, nullptr);
	RecordingSheet sheet;
	// Laying out a null text gives no glyphs, even with a valid sheet.
	EXPECT_TRUE(LayoutDebugNumber(sheet, nullptr, 0, 0, 320, 240).empty());
}

} // namespace
