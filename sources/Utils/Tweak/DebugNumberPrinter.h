#ifndef UTILS_TWEAK_DEBUGNUMBERPRINTER_H
#define UTILS_TWEAK_DEBUGNUMBERPRINTER_H

#include <vector>

#include "lumora/core/rect.h"

// Draws a formatted number in a corner, an edge centre or the centre of the screen with the digit
// frames of the HUD sprite sheet: '0'..'9' are frames 66..75, any other character frame 76.
// Column and row below 0, 0 and above 0 mean left/top, centre and right/bottom, 4 pixels in.

//! The part of a sprite sheet the printer uses.
class IDebugNumberSheet
{
public:
	virtual ~IDebugNumberSheet() = default;
	//! Bounding box of a frame.
	virtual lumora::core::rect<int> GetFrameRect(int frame) const = 0;
	//! Draws a frame with its top-left at (x, y).
	virtual void PaintFrame(int frame, int x, int y, int flags) = 0;
};

constexpr int kDebugDigitFirstFrame = 66;
constexpr int kDebugOtherCharFrame = 76;
//! Characters drawn at most (the text buffer holds 12 with its terminating zero).
constexpr int kDebugNumberMaxChars = 11;

//! One frame to draw at a position.
struct SDebugGlyph
{
	int frame;
	int x;
	int y;
};

//! Where each character of text goes in an area of the given size.
std::vector<SDebugGlyph> LayoutDebugNumber(const IDebugNumberSheet& sheet, const char* text, int column, int row, int areaWidth, int areaHeight);

//! The sheet and area the Draw functions use: the HUD's sheet and the render target's size.
//! A null sheet draws nothing.
void SetDebugNumberTarget(IDebugNumberSheet* sheet, int areaWidth, int areaHeight);

//! Negative values show as 0. A null format stands for "%i" (of the value cut to an integer).
void DrawDebugFloat(float value, int column, int row, const char* format);
//! The value as it is. A null format stands for "%i".
void DrawDebugInt(int value, int column, int row, const char* format);
//! Negative values show as 0. A null format stands for "%i".
void DrawDebugCount(int value, int column, int row, const char* format);

#endif
