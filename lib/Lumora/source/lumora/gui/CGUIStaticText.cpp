/*
 * Shows a text as a single block or, with word wrap, as lines computed ahead of drawing. Changes
 * to the text, the layout, the override font or the wrap flag rebuild those lines through
 * breakText(), and draw() and the size queries then read them. A font changed in the skin passes
 * none of these setters, so draw() compares the active font with the one last used for breaking
 * and rebuilds when they differ. Alignment and colours do not affect the breaks and are applied
 * while drawing.
 */
#include "lumora/gui/CGUIStaticText.h"

#include <algorithm>

#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/IGUIEnvironment.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/gui/IGUISkin.h"
#include "lumora/io/IAttributes.h"
#include "lumora/video/C2DDriver.h"

namespace lumora
{
namespace gui
{

CGUIStaticText::CGUIStaticText(const wchar_t* text, bool border, IGUIEnvironment* environment, IGUIElement* parent,
							   std::int32_t id, const core::rect<std::int32_t>& rectangle, bool background)
	: IGUIStaticText(environment, parent, id, rectangle), Border(border), Background(background),
	  OverrideColor(video::colorFromARGB(0x65FFFFFFu)), BackgroundColor(video::colorFromARGB(0x65D2D2D2u))
{
	// The base stores the text without breaking it.
	IGUIElement::setText(text);
	// Read once here; a skin set later does not change the background colour.
	if (Environment != nullptr && Environment->getSkin() != nullptr)
		BackgroundColor = Environment->getSkin()->getColor(EGDC_3D_FACE);
}

CGUIStaticText::~CGUIStaticText()
{
	if (OverrideFont != nullptr)
		OverrideFont->drop();
}

IGUIFont* CGUIStaticText::getActiveFont() const
{
	if (OverrideFont != nullptr)
		return OverrideFont;
	IGUISkin* skin = Environment != nullptr ? Environment->getSkin() : nullptr;
	return skin != nullptr ? skin->getFont(DefaultFont) : nullptr;
}

std::int32_t CGUIStaticText::lineHeight(IGUIFont* font)
{
	// Measured on a fixed letter, so the line height does not depend on the text.
	return detail::addClamped(font->getDimension(L"A").Height, font->getKerningHeight());
}

void CGUIStaticText::updateAbsolutePosition()
{
	// The break measures RelativeRect, so the base layout has to run first.
	IGUIElement::updateAbsolutePosition();
	breakText();
}

void CGUIStaticText::setText(const wchar_t* text)
{
	IGUIElement::setText(text);
	breakText();
}

void CGUIStaticText::setOverrideFont(IGUIFont* font)
{
	if (font == OverrideFont)
		return;
	// The new font is held before the old one is let go. Null removes the override and returns to
	// the skin's font.
	if (font != nullptr)
		font->grab();
	if (OverrideFont != nullptr)
		OverrideFont->drop();
	OverrideFont = font;
	breakText();
}

void CGUIStaticText::setOverrideColor(video::SColor color)
{
	OverrideColor = color;
	// Setting a colour also switches it on; enableOverrideColor(false) later turns it off without
	// losing the colour.
	OverrideColorEnabled = true;
}

void CGUIStaticText::setBackgroundColor(video::SColor color)
{
	BackgroundColor = color;
	Background = true;
}

void CGUIStaticText::setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical)
{
	// No new break is needed, since draw() places the lines.
	HTextAlign = horizontal;
	VTextAlign = vertical;
}

void CGUIStaticText::setWordWrap(bool enable)
{
	WordWrap = enable;
	breakText();
}

std::int32_t CGUIStaticText::getTextHeight() const
{
	if (Environment == nullptr || Environment->getSkin() == nullptr)
		return 0;
	IGUIFont* font = getActiveFont();
	if (font == nullptr)
		return 0;
	const std::int64_t height = lineHeight(font);
	// Three wrapped lines of height 14 give 42. Without wrap the answer is one line height,
	// whatever the text holds.
	return WordWrap ? detail::clampToInt32(height * std::int64_t(WrappedLines.size())) : detail::clampToInt32(height);
}

std::int32_t CGUIStaticText::getTextWidth() const
{
	IGUIFont* font = getActiveFont();
	if (font == nullptr)
		return 0;
	if (!WordWrap)
		return font->getDimension(Text.c_str()).Width;
	std::int32_t widest = 0;
	for (const core::stringw& line : WrappedLines)
		widest = std::max(widest, font->getDimension(line.c_str()).Width);
	return widest;
}

// One pass over the text with the line so far, the white space before the current word and the
// word. A word goes onto the line when white space, line and word fit strictly inside the limit;
// otherwise the line ends (keeping a lone hyphen) and the word starts the next one, its white space
// dropped.
void CGUIStaticText::breakText()
{
	IGUISkin* skin = Environment != nullptr ? Environment->getSkin() : nullptr;
	if (!WordWrap || skin == nullptr)
		return;
	WrappedLines.clear();
	IGUIFont* font = getActiveFont();
	if (font == nullptr)
		return;
	// Remembered so that draw() notices when the skin's font has been replaced.
	BrokenWithFont = font;

	// A 106 pixel wide label gives a limit of 100: a line of 99 fits, one of 100 does not.
	const std::int64_t limit = detail::width64(RelativeRect) - 6;
	core::stringw line, whitespace, word;
	std::int64_t length = 0;
	const auto width = [font](const core::stringw& text) -> std::int64_t {
		return font->getDimension(text.c_str()).Width;
	};

	std::size_t size = Text.size();
	for (std::size_t i = 0; i < size; ++i)
	{
		wchar_t c = Text[i];
		bool lineBreak = false;
		if (c == L'\r')
		{
			lineBreak = true;
			if (i + 1 < size && Text[i + 1] == L'\n')
			{
				// The carriage return already ends the line, so its line feed is removed to avoid
				// a second, empty one. The size shrinks with the text to keep the loop inside it.
				Text.erase(i + 1, 1);
				--size;
			}
			c = L' ';
		}
		else if (c == L'\n')
		{
			lineBreak = true;
			c = L' ';
		}
		const bool last = i + 1 == size;
		// The last character never takes this path, because the word collected so far must still
		// be placed on a line.
		if (!lineBreak && c != 0 && c != L' ' && c != L'-' && !last)
		{
			word.push_back(c);
			continue;
		}

		if (!word.empty() || last)
		{
			std::int64_t wordWidth = width(word);
			// The last character is not part of the word yet but will follow it on the same line,
			// so its width counts here. For "ab", the word is "a" and "b" is added after the loop.
			if (last)
				wordWidth += width(core::stringw(1, c));
			const std::int64_t whiteWidth = width(whitespace);
			if (whiteWidth + length + wordWidth < limit)
			{
				line += whitespace;
				line += word;
				length += whiteWidth + wordWidth;
			}
			else
			{
				// A hyphen waits in the white space until the next word is measured. In
				// "well-known" the second part either joins as "well-known" or moves down and
				// leaves "well-" behind.
				if (whitespace == L"-")
					line += whitespace;
				WrappedLines.push_back(line);
				line = word;
				length = wordWidth;
			}
			whitespace.clear();
			word.clear();
		}
		// Holds the separator, or the text's last character whatever it is; the next word or the
		// end of the text decides where it goes.
		whitespace.push_back(c);

		if (lineBreak)
		{
			// The break character was turned into a space and ends up on the line, so an empty
			// line inside the text becomes a line with one space.
			line += whitespace;
			line += word;
			WrappedLines.push_back(line);
			line.clear();
			whitespace.clear();
			word.clear();
			length = 0;
		}
	}
	// The remainder is stored even when empty, so an empty text still has one line.
	line += whitespace;
	line += word;
	WrappedLines.push_back(line);
}

void CGUIStaticText::draw()
{
	if (!IsVisible)
		return;
	IGUISkin* skin = Environment != nullptr ? Environment->getSkin() : nullptr;
	if (skin == nullptr)
		return;
	video::IVideoDriver* driver = Environment->getVideoDriver();
	core::rect<std::int32_t> r = AbsoluteRect;

	if (Background)
		video::C2DDriver::draw2DRectangle(driver, BackgroundColor, r, &AbsoluteClippingRect);
	if (Border)
	{
		skin->draw3DSunkenPane(this, video::SColor(0), true, false, r, &AbsoluteClippingRect);
		// With a border the text starts further in, at the skin's text distance.
		r.UpperLeftCorner.X = detail::addClamped(r.UpperLeftCorner.X, skin->getSize(EGDS_TEXT_DISTANCE_X));
	}

	IGUIFont* font = getActiveFont();
	if (!Text.empty() && font != nullptr)
	{
		const video::SColor color = OverrideColorEnabled ? OverrideColor
														 : skin->getColor(isEnabled() ? EGDC_BUTTON_TEXT : EGDC_GRAY_TEXT);
		const std::int32_t height = lineHeight(font);
		if (!WordWrap)
		{
			if (VTextAlign == EGUIA_LOWERRIGHT)
				r.UpperLeftCorner.Y = detail::addClamped(r.LowerRightCorner.Y, -std::int64_t(height));
			// Right alignment moves the left edge: with the right edge at 200 and a text 60 wide,
			// drawing starts at 140. A wider area is not enforced, so a long text begins left of
			// the label and relies on the clipping rectangle.
			if (HTextAlign == EGUIA_LOWERRIGHT)
				r.UpperLeftCorner.X =
					detail::addClamped(r.LowerRightCorner.X, -std::int64_t(font->getDimension(Text.c_str()).Width));
			font->draw(Text.c_str(), r, color, HTextAlign == EGUIA_CENTER, VTextAlign == EGUIA_CENTER,
					   &AbsoluteClippingRect);
		}
		else
		{
			if (font != BrokenWithFont)
				breakText();
			const std::int64_t lines = std::int64_t(WrappedLines.size());
			const std::int64_t step = std::int64_t(height) + font->getTracking();
			// Tracking lies between lines, not after the last. Three lines of height 14 with
			// tracking 2 take 46 pixels; in an area from 0 to 100 they start at 27 when centred
			// and at 54 when aligned to the bottom.
			const std::int64_t total = lines * height + (lines - 1) * font->getTracking();
			std::int64_t top = r.UpperLeftCorner.Y;
			if (VTextAlign == EGUIA_LOWERRIGHT)
				top = r.LowerRightCorner.Y - total;
			else if (VTextAlign == EGUIA_CENTER)
				top = (std::int64_t(r.UpperLeftCorner.Y) + r.LowerRightCorner.Y) / 2 - total / 2;
			for (const core::stringw& line : WrappedLines)
			{
				core::rect<std::int32_t> area(r.UpperLeftCorner.X, detail::clampToInt32(top), r.LowerRightCorner.X,
											  detail::clampToInt32(top + height));
				// Each line is measured by itself, so all of them end at the same right edge.
				if (HTextAlign == EGUIA_LOWERRIGHT)
					area.UpperLeftCorner.X =
						detail::addClamped(r.LowerRightCorner.X, -std::int64_t(font->getDimension(line.c_str()).Width));
				// Vertical centring is off because top already includes it.
				font->draw(line.c_str(), area, color, HTextAlign == EGUIA_CENTER, false, &AbsoluteClippingRect);
				top += step;
			}
		}
	}
	// The base draws last, over the background and the text.
	IGUIElement::draw();
}

void CGUIStaticText::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	IGUIStaticText::serializeAttributes(out, options);
	out->addBool("Border", Border);
	out->addBool("OverrideColorEnabled", OverrideColorEnabled);
	out->addBool("WordWrap", WordWrap);
	out->addBool("Background", Background);
	out->addColor("OverrideColor", OverrideColor);
	out->addEnum("HTextAlign", HTextAlign, GUIAlignmentNames);
	out->addEnum("VTextAlign", VTextAlign, GUIAlignmentNames);
}

void CGUIStaticText::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	IGUIStaticText::deserializeAttributes(in, options);
	Border = in->getBool("Border");
	// Assigned directly because setOverrideColor() would also switch the colour on; the stored
	// flag decides that on the next line.
	OverrideColor = in->getColor("OverrideColor");
	enableOverrideColor(in->getBool("OverrideColorEnabled"));
	setWordWrap(in->getBool("WordWrap"));
	Background = in->getBool("Background");
	setTextAlignment(static_cast<EGUI_ALIGNMENT>(in->getEnum("HTextAlign", GUIAlignmentNames)),
					 static_cast<EGUI_ALIGNMENT>(in->getEnum("VTextAlign", GUIAlignmentNames)));
}

} // namespace gui
} // namespace lumora
