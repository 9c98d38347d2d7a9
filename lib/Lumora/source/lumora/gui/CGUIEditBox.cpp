// The edit box's state, its line break and its attributes.
#include "lumora/gui/CGUIEditBox.h"

#include <algorithm>

#include "lumora/IOSOperator.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/io/IAttributes.h"

namespace lumora
{
namespace gui
{

CGUIEditBox::CGUIEditBox(const wchar_t* text, bool border, IGUIEnvironment* environment, IGUIElement* parent,
						 std::int32_t id, const core::rect<std::int32_t>& rectangle)
	: IGUIEditBox(environment, parent, id, rectangle), Border(border),
	  OverrideColor(video::colorFromARGB(0x65FFFFFFu)), TextArea(rectangle)
{
	IGUIElement::setText(text);
	if (Environment != nullptr)
		detail::replaceCounted(OSOperator, Environment->getOSOperator());
	setTabStop(true);
	setTabOrder(-1);
	if (Border && detail::skinOf(Environment) != nullptr)
	{
		// With text distances of 2 and 3 the insets are 3 and 4 on each side, so a 100 x 20 box
		// keeps a 94 x 12 text area. Drawing repeats this sum from the absolute rectangle.
		const std::int32_t dx = detail::addClamped(detail::skinSize(Environment, EGDS_TEXT_DISTANCE_X), 1);
		const std::int32_t dy = detail::addClamped(detail::skinSize(Environment, EGDS_TEXT_DISTANCE_Y), 1);
		TextArea = detail::shiftedRect(TextArea, dx, dy, -dx, -dy);
	}
	breakText();
	calculateScrollPos();
}

CGUIEditBox::~CGUIEditBox()
{
	dropAndClear(OverrideFont);
	dropAndClear(OSOperator);
}

IGUIFont* CGUIEditBox::activeFont() const
{
	return OverrideFont != nullptr ? OverrideFont : detail::skinFont(Environment);
}

void CGUIEditBox::setText(const wchar_t* text)
{
	IGUIElement::setText(text);
	// The old positions index the replaced text, so they are reset before anything reads them
	// again.
	Cursor = ScrollX = SelStart = SelEnd = 0;
	breakText();
}

void CGUIEditBox::setOverrideFont(IGUIFont* font)
{
	if (font == OverrideFont)
		return;
	detail::replaceCounted(OverrideFont, font);
	breakText();
}

void CGUIEditBox::setOverrideColor(video::SColor color)
{
	OverrideColor = color;
	OverrideColorEnabled = true;
}

void CGUIEditBox::setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical)
{
	HTextAlign = horizontal;
	VTextAlign = vertical;
}

void CGUIEditBox::setWordWrap(bool enable)
{
	WordWrap = enable;
	breakText();
}

void CGUIEditBox::setMultiLine(bool enable)
{
	MultiLine = enable;
	breakText();
}

void CGUIEditBox::setPasswordBox(bool enable, wchar_t passwordChar)
{
	PasswordBox = enable;
	// Switching the mode off keeps the mask character, and does not bring back the line modes that
	// switching it on turned off.
	if (!enable)
		return;
	PasswordChar = passwordChar;
	setMultiLine(false);
	setWordWrap(false);
	// Once both modes are off, breakText returns before clearing anything, so the lines of the
	// last break have to be removed here.
	WrappedLines.clear();
	LineStarts.clear();
}

void CGUIEditBox::setMax(std::uint32_t max)
{
	MaxChars = max;
	// A limit of 0 means no limit; a limit of 5 cuts an 8-character text to its first 5.
	if (MaxChars != 0 && Text.size() > MaxChars)
		Text.resize(MaxChars);
}

void CGUIEditBox::updateAbsolutePosition()
{
	IGUIElement::updateAbsolutePosition();
	// The wrapping width comes from RelativeRect, which may have changed.
	breakText();
}

std::int32_t CGUIEditBox::lineCount() const { return hasLines() ? static_cast<std::int32_t>(WrappedLines.size()) : 1; }

const core::stringw& CGUIEditBox::lineText(std::int32_t line) const
{
	// Out-of-range lines give the nearest one: -1 the first, a line past the end the last. The
	// reference holds only until the next break.
	return hasLines() ? WrappedLines[std::size_t(std::clamp(line, 0, lineCount() - 1))] : Text;
}

std::int32_t CGUIEditBox::lineStart(std::int32_t line) const
{
	return hasLines() ? LineStarts[std::size_t(std::clamp(line, 0, lineCount() - 1))] : 0;
}

std::int32_t CGUIEditBox::lineOf(std::int32_t position) const
{
	if (!hasLines())
		return 0;
	const StartArray::const_iterator after = std::upper_bound(LineStarts.begin(), LineStarts.end(), position);
	if (after == LineStarts.end())
		return lineCount() - 1;
	return std::max<std::int32_t>(0, static_cast<std::int32_t>(after - LineStarts.begin()) - 1);
}

std::int32_t CGUIEditBox::clampToText(std::int32_t position) const { return std::clamp(position, 0, textLength()); }

// The selection may run backwards, and its ends may lie past a text that setMax has shortened;
// ordering and clamping on reading covers both.
std::int32_t CGUIEditBox::selectionLow() const { return clampToText(std::min(SelStart, SelEnd)); }

std::int32_t CGUIEditBox::selectionHigh() const { return clampToText(std::max(SelStart, SelEnd)); }

void CGUIEditBox::breakText()
{
	if ((!WordWrap && !MultiLine) || detail::skinOf(Environment) == nullptr)
		return;
	WrappedLines.clear();
	LineStarts.clear();
	IGUIFont* font = activeFont();
	// The lines are already cleared, so hasLines is false and the box falls back to one line.
	if (font == nullptr)
		return;
	BrokenWithFont = font;

	const std::int64_t widthLimit = detail::width64(RelativeRect) - 6;
	core::stringw line;
	core::stringw whitespace;
	core::stringw word;
	std::int64_t length = 0;
	std::int32_t start = 0;
	// Text and start are stored together, so both arrays keep the same length and the starts never
	// decrease, which the binary search in lineOf relies on.
	const auto endLine = [&](std::int32_t nextStart) {
		WrappedLines.push_back(line);
		LineStarts.push_back(start);
		start = nextStart;
	};

	std::size_t size = Text.size();
	for (std::size_t i = 0; i < size; ++i)
	{
		wchar_t c = Text[i];
		bool lineBreak = false;
		if (c == L'\r' || c == L'\n')
		{
			// A carriage return and line feed pair is one break: the line feed leaves the text.
			if (c == L'\r' && i + 1 < size && Text[i + 1] == L'\n')
			{
				// This changes the text itself, so a pair counts as one position: "ab\r\ncd"
				// becomes "ab\rcd", with multi-line starts at 0 and 3.
				Text.erase(i + 1, 1);
				--size;
			}
			lineBreak = true;
			c = L' ';
		}
		// The last character ends the word before it whatever it is, and reaches the line through
		// whitespace after the loop.
		if (c != L' ' && c != 0 && i + 1 != size)
		{
			word.push_back(c);
			continue;
		}

		if (!word.empty())
		{
			const std::int64_t whiteWidth = font->getDimension(whitespace.c_str()).Width;
			const std::int64_t wordWidth = font->getDimension(word.c_str()).Width;
			// For a box 100 wide the limit is 94: a line of 60, a space of 5 and a word of 30 make
			// 95, so the word moves to the next line.
			if (!WordWrap || whiteWidth + length + wordWidth <= widthLimit)
			{
				line += whitespace;
				line += word;
				length += whiteWidth + wordWidth;
			}
			else
			{
				// The new line starts at the word's first character: "cd" in "ab cd ef" ends at
				// index 5, so its line starts at 3. The blanks before it belong to no line's text
				// but still count as positions.
				endLine(static_cast<std::int32_t>(i - word.size()));
				line = word;
				length = wordWidth;
			}
			whitespace.clear();
			word.clear();
		}
		whitespace.push_back(c);

		// With word wrap alone a line break is an ordinary space.
		if (lineBreak && MultiLine)
		{
			// The blank standing for the break stays at the end of the line, so the line's text
			// covers that position too.
			line += whitespace;
			line += word;
			endLine(static_cast<std::int32_t>(i + 1));
			line.clear();
			whitespace.clear();
			word.clear();
			length = 0;
		}
	}
	line += whitespace;
	line += word;
	// The closing line is stored even when empty, so an empty text still gives one line.
	endLine(start);
	// Removed line feeds may have left the cursor past the end.
	Cursor = std::min(Cursor, textLength());
}

void CGUIEditBox::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	out->addBool("OverrideColorEnabled", OverrideColorEnabled);
	out->addColor("OverrideColor", OverrideColor);
	out->addInt("MaxChars", static_cast<std::int32_t>(MaxChars));
	out->addBool("WordWrap", WordWrap);
	out->addBool("MultiLine", MultiLine);
	out->addBool("AutoScroll", AutoScroll);
	out->addBool("PasswordBox", PasswordBox);
	const wchar_t mask[2] = {PasswordChar, 0};
	out->addString("PasswordChar", mask);
	out->addEnum("HTextAlign", HTextAlign, GUIAlignmentNames);
	out->addEnum("VTextAlign", VTextAlign, GUIAlignmentNames);
	// A password never goes to a file in the clear.
	writeCommonAttributes(out, PasswordBox ? L"" : getText());
	(void)options;
}

void CGUIEditBox::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	IGUIEditBox::deserializeAttributes(in, options);
	setOverrideColor(in->getColor("OverrideColor"));
	// Must follow setOverrideColor, which switches the override on whatever was stored.
	enableOverrideColor(in->getBool("OverrideColorEnabled"));
	// The limit comes before the line modes, so their breaks work on the text already cut.
	setMax(static_cast<std::uint32_t>(in->getInt("MaxChars")));
	setWordWrap(in->getBool("WordWrap"));
	setMultiLine(in->getBool("MultiLine"));
	setAutoScroll(in->getBool("AutoScroll"));
	const core::stringw mask = in->getStringW("PasswordChar");
	// Comes after the line modes because a password box turns both off again. An empty mask string
	// falls back to an asterisk instead of reading a character that is not there.
	setPasswordBox(in->getBool("PasswordBox"), mask.empty() ? L'*' : mask[0]);
	setTextAlignment(static_cast<EGUI_ALIGNMENT>(in->getEnum("HTextAlign", GUIAlignmentNames)),
					 static_cast<EGUI_ALIGNMENT>(in->getEnum("VTextAlign", GUIAlignmentNames)));
}

} // namespace gui
} // namespace lumora
