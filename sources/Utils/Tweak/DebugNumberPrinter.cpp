/*
 * Turns a number into text, turns the text into sprite frames with positions, and paints them on
 * the sheet set last. The number functions end in draw(), which lays the text out with
 * LayoutDebugNumber(); that function touches no shared state and can be used alone. Until a sheet
 * is set, drawing returns early.
 */
#include "Utils/Tweak/DebugNumberPrinter.h"

#include <cstdio>

namespace
{

IDebugNumberSheet* gSheet = nullptr;
int gAreaWidth = 0;
int gAreaHeight = 0;

int frameOf(char c)
{
	return c >= '0' && c <= '9' ? kDebugDigitFirstFrame + (c - '0') : kDebugOtherCharFrame;
}

// In an area of 480 with an extent of 60 the three results are 4, 210 and 416.
int edgePosition(int where, int area, int extent)
{
	if (where < 0)
		return 4;
	if (where == 0)
		return (area - extent) / 2;
	return area - extent - 4;
}

void draw(const char* text, int column, int row)
{
	if (!gSheet)
		return;
	for (const SDebugGlyph& glyph : LayoutDebugNumber(*gSheet, text, column, row, gAreaWidth, gAreaHeight))
		gSheet->PaintFrame(glyph.frame, glyph.x, glyph.y, 0);
}

} // namespace

std::vector<SDebugGlyph> LayoutDebugNumber(const IDebugNumberSheet& sheet, const char* text, int column, int row, int areaWidth, int areaHeight)
{
	std::vector<SDebugGlyph> glyphs;
	if (!text)
		return glyphs;
	const int height = sheet.GetFrameRect(kDebugDigitFirstFrame).getHeight();
	// The whole width must be known before the first glyph is placed, because centred and
	// right-aligned text starts at a position that depends on it.
	int textWidth = 0;
	for (const char* c = text; *c && c - text < kDebugNumberMaxChars; ++c)
		textWidth += sheet.GetFrameRect(frameOf(*c)).getWidth();

	int x = edgePosition(column, areaWidth, textWidth);
	const int y = edgePosition(row, areaHeight, height);
	for (const char* c = text; *c && c - text < kDebugNumberMaxChars; ++c)
	{
		const int frame = frameOf(*c);
		glyphs.push_back(SDebugGlyph{frame, x, y});
		x += sheet.GetFrameRect(frame).getWidth();
	}
	return glyphs;
}

// Keeps only a pointer: pass null before the sheet is destroyed.
void SetDebugNumberTarget(IDebugNumberSheet* sheet, int areaWidth, int areaHeight)
{
	gSheet = sheet;
	gAreaWidth = areaWidth;
	gAreaHeight = areaHeight;
}

// The formats are the caller's own constants; the buffer's size cuts anything longer than fits.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"

void DrawDebugFloat(float value, int column, int row, const char* format)
{
	if (!gSheet)
		return;
	if (!(value >= 0.0f)) // negative, and also not a number
		value = 0.0f;
	char text[kDebugNumberMaxChars + 1];
	// The float constant rounds up to 2147483648, so values below it fit an int and the rest show
	// 2147483647 instead of overflowing the cast.
	if (format)
		std::snprintf(text, sizeof(text), format, double(value));
	else
		std::snprintf(text, sizeof(text), "%i", value < 2147483647.0f ? int(value) : 2147483647);
	draw(text, column, row);
}

void DrawDebugInt(int value, int column, int row, const char* format)
{
	if (!gSheet)
		return;
	char text[kDebugNumberMaxChars + 1];
	std::snprintf(text, sizeof(text), format ? format : "%i", value);
	draw(text, column, row);
}

void DrawDebugCount(int value, int column, int row, const char* format)
{
	DrawDebugInt(value < 0 ? 0 : value, column, row, format);
}

#pragma GCC diagnostic pop
