// The edit box's layout of lines, hit tests, scrolling and drawing.
#include <algorithm>

#include "lumora/gui/CGUIEditBox.h"
#include "lumora/gui/IGUIEnvironment.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/os/Timer.h"

namespace lumora
{
namespace gui
{
namespace
{
constexpr std::uint32_t kBlinkPeriodMs = 700;
constexpr std::uint32_t kBlinkOnMs = 350;

// The count is limited to the text, so callers may pass a column below zero or past the end.
std::int32_t widthOf(IGUIFont* font, const core::stringw& text, std::int32_t characters)
{
	const core::stringw part = text.substr(0, std::size_t(std::clamp<std::int32_t>(characters, 0, std::int32_t(text.size()))));
	return font->getDimension(part.c_str()).Width;
}
// The scroll that shows the span start..end in the area areaStart..areaEnd: past the end, the
// overshoot; before the start, the (negative) undershoot; inside, none.
std::int32_t scrollShowingSpan(std::int64_t start, std::int64_t end, std::int32_t areaStart, std::int32_t areaEnd)
{
	// The end is tested first, so a span longer than the area shows its end. For an area 10..110,
	// the span 115..125 gives 15 and the span 4..12 gives -6.
	if (end > areaEnd)
		return detail::clampToInt32(end - areaEnd);
	if (start < areaStart)
		return detail::clampToInt32(start - areaStart);
	return 0;
}
} // namespace

// LineRect is working space shared by hit tests, scrolling, measuring and drawing. Each call
// overwrites it, so a caller must use the result before asking for another line. Without a font it
// keeps its old value, which is why the callers check the font first.
void CGUIEditBox::setTextRect(std::int32_t line)
{
	IGUIFont* font = activeFont();
	if (font == nullptr)
		return;
	std::int64_t w;
	std::int64_t h;
	std::int64_t count;
	if (hasLines())
	{
		const core::dimension2d<std::int32_t> d = font->getDimension(lineText(line).c_str());
		w = d.Width;
		h = d.Height;
		count = lineCount();
		line = std::clamp(line, 0, lineCount() - 1);
	}
	else
	{
		w = font->getDimension(Text.c_str()).Width;
		// A single line is as tall as the whole element, not just its glyphs.
		h = detail::height64(AbsoluteRect);
		count = 1;
		line = 0;
	}
	const std::int64_t lineHeight = h + font->getKerningHeight();
	const std::int64_t areaWidth = detail::width64(TextArea);
	const std::int64_t areaHeight = detail::height64(TextArea);

	std::int64_t x0 = 0;
	std::int64_t x1 = w;
	if (HTextAlign == EGUIA_LOWERRIGHT)
	{
		x0 = areaWidth - w;
		x1 = areaWidth;
	}
	else if (HTextAlign == EGUIA_CENTER)
	{
		// The halves are rounded separately: an area of 100 and a text of 31 give 35..65, one
		// pixel less than the text.
		x0 = areaWidth / 2 - w / 2;
		x1 = areaWidth / 2 + w / 2;
	}
	std::int64_t y0 = lineHeight * line;
	// Vertical alignment places the whole block of lines. With an area of 60 and three lines of
	// 10, bottom alignment starts them at 30, 40 and 50, and centring at 15, 25 and 35.
	if (VTextAlign == EGUIA_LOWERRIGHT)
		y0 = areaHeight + lineHeight * (line - count);
	else if (VTextAlign == EGUIA_CENTER)
		y0 = lineHeight * line + areaHeight / 2 - (lineHeight * count) / 2;

	// The scroll is subtracted, so a positive one moves the text left and up. calculateScrollPos
	// adds it back to get unscrolled places.
	const std::int64_t left = std::int64_t(TextArea.UpperLeftCorner.X) - ScrollX;
	const std::int64_t top = std::int64_t(TextArea.UpperLeftCorner.Y) + y0 - ScrollY;
	LineRect = core::rect<std::int32_t>(detail::clampToInt32(left + x0), detail::clampToInt32(top),
										detail::clampToInt32(left + x1), detail::clampToInt32(top + lineHeight));
}

std::int32_t CGUIEditBox::getCursorPos(std::int32_t x, std::int32_t y)
{
	IGUIFont* font = activeFont();
	if (font == nullptr)
		return clampToText(Cursor);
	const std::int32_t count = lineCount();
	setTextRect(0);
	// Limiting y to the top of the first line and the bottom of the last makes a point above or
	// below the text pick the nearest line.
	y = std::max(y, LineRect.UpperLeftCorner.Y);
	setTextRect(count - 1);
	y = std::min(y, LineRect.LowerRightCorner.Y);

	std::int32_t taken = count - 1;
	for (std::int32_t line = 0; line < count; ++line)
	{
		setTextRect(line);
		// Both edges count as inside and the first match wins, so a point on a shared edge belongs
		// to the upper line.
		if (LineRect.UpperLeftCorner.Y <= y && y <= LineRect.LowerRightCorner.Y)
		{
			taken = line;
			break;
		}
	}
	setTextRect(taken);
	const core::stringw& text = lineText(taken);
	const std::int32_t left = LineRect.UpperLeftCorner.X;
	// The point is moved 3 pixels right and never falls before the line: with the line at 50, x =
	// 60 gives offset 13 and x = 40 gives 0.
	const std::int32_t offset = detail::clampToInt32(std::max<std::int64_t>(std::int64_t(x) + 3, left) - left);
	std::int32_t k = font->getCharacterFromPos(text.c_str(), offset);
	// No character lies at the offset, so the position is the end of the line.
	if (k == -1)
		k = static_cast<std::int32_t>(text.size());
	return clampToText(detail::addClamped(lineStart(taken), k));
}

void CGUIEditBox::calculateScrollPos()
{
	if (!AutoScroll)
		return;
	IGUIFont* font = activeFont();
	if (font == nullptr)
		return;
	const std::int32_t line = isSingleLine() ? 0 : lineOf(Cursor);
	setTextRect(line);

	if (!WordWrap)
	{
		const core::stringw& text = MultiLine ? lineText(line) : Text;
		const std::int32_t column = clampToText(Cursor) - (MultiLine ? lineStart(line) : 0);
		// Adding ScrollX cancels the scroll inside LineRect, so the new scroll is worked out
		// afresh and does not build up over calls. With an area 10..110, a cursor at 130 and a
		// cursor width of 12, the scroll becomes 142 - 110 = 32.
		const std::int64_t cursorStart = std::int64_t(LineRect.UpperLeftCorner.X) + ScrollX + widthOf(font, text, column);
		const std::int64_t cursorEnd = cursorStart + font->getDimension(L"_ ").Width;
		ScrollX = scrollShowingSpan(cursorStart, cursorEnd, TextArea.UpperLeftCorner.X, TextArea.LowerRightCorner.X);
	}

	// The whole line has to be visible vertically, again measured without the present scroll.
	const std::int64_t top = std::int64_t(LineRect.UpperLeftCorner.Y) + ScrollY;
	const std::int64_t bottom = std::int64_t(LineRect.LowerRightCorner.Y) + ScrollY;
	ScrollY = scrollShowingSpan(top, bottom, TextArea.UpperLeftCorner.Y, TextArea.LowerRightCorner.Y);
}

core::dimension2d<std::int32_t> CGUIEditBox::getTextDimension()
{
	if (activeFont() == nullptr)
		return core::dimension2d<std::int32_t>(0, 0);
	setTextRect(0);
	core::rect<std::int32_t> all = LineRect;
	// Joins the rectangles of all lines, since alignment can give each a different left and right
	// edge. In a one-line box the first rectangle is the answer.
	for (std::int32_t line = 1; line < static_cast<std::int32_t>(WrappedLines.size()) && hasLines(); ++line)
	{
		setTextRect(line);
		all.addInternalPoint(LineRect.UpperLeftCorner);
		all.addInternalPoint(LineRect.LowerRightCorner);
	}
	return core::dimension2d<std::int32_t>(detail::clampToInt32(detail::width64(all)),
										   detail::clampToInt32(detail::height64(all)));
}

const core::stringw& CGUIEditBox::passwordMask()
{
	// One mask character stands for each text character, so cursor and selection positions index
	// the mask as they do the text.
	if (PasswordMask.size() != Text.size())
		PasswordMask.assign(Text.size(), PasswordChar);
	return PasswordMask;
}

void CGUIEditBox::drawSelection(IGUIFont* font, std::int32_t line, const core::stringw& text, std::int32_t start,
								std::int32_t low, std::int32_t high, std::int32_t firstLine, std::int32_t lastLine,
								const core::rect<std::int32_t>& clip)
{
	IGUISkin* skin = detail::skinOf(Environment);
	const std::int32_t length = static_cast<std::int32_t>(text.size());
	const std::int32_t from = line == firstLine ? std::clamp(low - start, 0, length) : 0;
	const std::int32_t to = line == lastLine ? std::clamp(high - start, 0, length) : length;
	setTextRect(line);
	// Kept because both new edges are measured from the line's start, and the first assignment
	// overwrites it.
	const std::int32_t left = LineRect.UpperLeftCorner.X;
	LineRect.UpperLeftCorner.X = detail::addClamped(left, widthOf(font, text, from));
	LineRect.LowerRightCorner.X = detail::addClamped(left, widthOf(font, text, to));
	skin->draw2DRectangle(this, skin->getColor(EGDC_HIGH_LIGHT), LineRect, &clip);
	if (to <= from)
		return;
	const core::stringw selected = text.substr(std::size_t(from), std::size_t(to - from));
	font->draw(selected.c_str(), LineRect,
			   OverrideColorEnabled ? OverrideColor : skin->getColor(EGDC_HIGH_LIGHT_TEXT), false, true, &clip);
}

void CGUIEditBox::draw()
{
	if (!IsVisible)
		return;
	IGUISkin* skin = detail::skinOf(Environment);
	if (skin == nullptr)
		return;
	const bool focus = Environment->hasFocus(this);

	// Rebuilt on each draw, so the text follows the element when it moves.
	TextArea = AbsoluteRect;
	if (Border)
	{
		skin->draw3DSunkenPane(this, skin->getColor(EGDC_WINDOW), false, true, TextArea, &AbsoluteClippingRect);
		const std::int32_t dx = detail::addClamped(skin->getSize(EGDS_TEXT_DISTANCE_X), 1);
		const std::int32_t dy = detail::addClamped(skin->getSize(EGDS_TEXT_DISTANCE_Y), 1);
		TextArea = detail::shiftedRect(TextArea, dx, dy, -dx, -dy);
	}
	const core::rect<std::int32_t> clip = detail::clippedTo(TextArea, AbsoluteClippingRect);

	IGUIFont* font = activeFont();
	if (font == nullptr)
	{
		IGUIElement::draw();
		return;
	}
	// The skin's font can change without any call to this box, so the lines are checked against
	// the font that made them before they are used.
	if (font != BrokenWithFont)
		breakText();

	const bool manyLines = !PasswordBox && hasLines();
	const std::int32_t count = manyLines ? lineCount() : 1;
	const std::int32_t low = selectionLow();
	const std::int32_t high = selectionHigh();
	const std::int32_t firstLine = manyLines ? lineOf(low) : 0;
	const std::int32_t lastLine = manyLines ? lineOf(high) : 0;
	// The written return type keeps this a reference; a deduced one would copy the string on each
	// call.
	const auto textOf = [&](std::int32_t line) -> const core::stringw& {
		return PasswordBox ? passwordMask() : manyLines ? WrappedLines[std::size_t(line)] : Text;
	};
	const auto startOf = [&](std::int32_t line) { return manyLines ? LineStarts[std::size_t(line)] : 0; };

	// A disabled box greys its text for this drawing unless it has a colour of its own.
	const bool greyed = !isEnabled() && !OverrideColorEnabled;
	const video::SColor keptColour = OverrideColor;
	// The members are changed, not just a local colour, because drawSelection reads them too. The
	// code below must not return before they are restored, or the box would keep the grey as its
	// own colour.
	if (greyed)
	{
		OverrideColorEnabled = true;
		OverrideColor = skin->getColor(EGDC_GRAY_TEXT);
	}
	const video::SColor textColour = OverrideColorEnabled ? OverrideColor : skin->getColor(EGDC_BUTTON_TEXT);

	if (!Text.empty())
		for (std::int32_t line = 0; line < count; ++line)
		{
			setTextRect(line);
			font->draw(textOf(line).c_str(), LineRect, textColour, false, true, &clip);
		}

	if (focus && low != high)
		for (std::int32_t line = firstLine; line <= lastLine; ++line)
			drawSelection(font, line, textOf(line), startOf(line), low, high, firstLine, lastLine, clip);

	// With BlinkStart at 1000, time 1800 is 100 ms into the second period and shows the cursor,
	// while 1400 is 400 ms into the first and hides it. Unsigned subtraction keeps this right when
	// the clock wraps.
	if (focus && (os::Timer::getTime() - BlinkStart) % kBlinkPeriodMs < kBlinkOnMs)
	{
		const std::int32_t line = manyLines ? lineOf(Cursor) : 0;
		const core::stringw& text = textOf(line);
		setTextRect(line);
		LineRect.UpperLeftCorner.X =
			detail::addClamped(LineRect.UpperLeftCorner.X, widthOf(font, text, clampToText(Cursor) - startOf(line)));
		font->draw(L"_", LineRect, textColour, false, true, &clip);
	}

	if (greyed)
	{
		OverrideColorEnabled = false;
		OverrideColor = keptColour;
	}
	// The base drawing comes last, after the text, and also runs on the path without a font.
	IGUIElement::draw();
}

} // namespace gui
} // namespace lumora
