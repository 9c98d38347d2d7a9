#ifndef LUMORA_GUI_CGUIEDITBOX_H
#define LUMORA_GUI_CGUIEDITBOX_H

#include <cstdint>
#include <vector>

#include "lumora/core/SAllocator.h"
#include "lumora/core/lumoraString.h"
#include "lumora/gui/IGUIEditBox.h"

namespace lumora
{
class IOSOperator;

namespace gui
{

//! The toolkit's edit box. Positions (cursor, selection ends, line starts) are character indexes
//! into the text. Without word wrap or multi-line the box is single-line and scrolls sideways to
//! keep the cursor visible; otherwise breakText lays the text out in lines (and drops the line
//! feed of every carriage return and line feed pair from the text). Typing at the length limit and
//! pastes that would pass it are refused whole. Copy, cut and paste go through the environment's
//! OS operator and do nothing without one; a password box copies and cuts nothing, and writes an
//! empty "Caption" to GUI files. The cursor blinks 350 ms on and 350 ms off on the virtual clock,
//! with the focus only. Without a skin it draws and breaks nothing; without a font it lays out
//! nothing and keeps its text as it is.
class CGUIEditBox : public IGUIEditBox
{
public:
	using LineArray = std::vector<core::stringw, core::SAllocator<core::stringw>>;
	using StartArray = std::vector<std::int32_t, core::SAllocator<std::int32_t>>;

	//! A tab stop numbered after its tab group's last one; takes a reference on the environment's
	//! OS operator. With a border and a skin the text area is inset by the text distances.
	CGUIEditBox(const wchar_t* text, bool border, IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
				const core::rect<std::int32_t>& rectangle);
	//! Drops the override font and the OS operator.
	~CGUIEditBox() override;

	//! Disabled: everything to the parent. Keys and the mouse edit; losing the focus ends a mouse
	//! selection and clears the selection.
	bool onEvent(const SEvent& event) override;
	//! The base layout, then a new break.
	void updateAbsolutePosition() override;
	void draw() override;
	//! Puts the cursor, the selection and the scroll at the start; sends nothing, and the length
	//! limit does not apply.
	void setText(const wchar_t* text) override;

	void setOverrideFont(IGUIFont* font = nullptr) override;
	void setOverrideColor(video::SColor color) override;
	void enableOverrideColor(bool enable) override { OverrideColorEnabled = enable; }
	void setDrawBorder(bool border) override { Border = border; }
	void setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical) override;
	void setWordWrap(bool enable) override;
	bool isWordWrapEnabled() const override { return WordWrap; }
	void setMultiLine(bool enable) override;
	bool isMultiLineEnabled() const override { return MultiLine; }
	void setAutoScroll(bool enable) override { AutoScroll = enable; }
	bool isAutoScrollEnabled() const override { return AutoScroll; }
	void setPasswordBox(bool enable, wchar_t passwordChar = L'*') override;
	bool isPasswordBox() const override { return PasswordBox; }
	core::dimension2d<std::int32_t> getTextDimension() override;
	void setMax(std::uint32_t max) override;
	std::uint32_t getMax() const override { return MaxChars; }

	//! Its own keys first ("OverrideColorEnabled", "OverrideColor", "MaxChars", "WordWrap",
	//! "MultiLine", "AutoScroll", "PasswordBox", "PasswordChar", "HTextAlign", "VTextAlign"), then
	//! the common ones; a password box's "Caption" is empty.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	//! Lays out line (clamped to the lines there are) into the line rectangle.
	void setTextRect(std::int32_t line);
	//! The text position under the absolute point; the cursor without a font.
	std::int32_t getCursorPos(std::int32_t x, std::int32_t y);
	//! Scrolls just enough to show the cursor, or not at all.
	void calculateScrollPos();
	//! Lays the text out in lines (word wrap or multi-line, with a skin and a font).
	void breakText();
	//! Types one character at the cursor or over the selection.
	void inputChar(wchar_t c);

	std::int32_t getCursor() const { return Cursor; }
	std::int32_t getSelectionStart() const { return SelStart; }
	std::int32_t getSelectionEnd() const { return SelEnd; }
	std::int32_t getScrollX() const { return ScrollX; }
	std::int32_t getScrollY() const { return ScrollY; }
	const LineArray& getWrappedLines() const { return WrappedLines; }
	const StartArray& getLineStarts() const { return LineStarts; }
	const core::rect<std::int32_t>& getTextArea() const { return TextArea; }
	std::uint32_t getBlinkStart() const { return BlinkStart; }

private:
	//! The override font, else the skin's default font, else null.
	IGUIFont* activeFont() const;
	bool isSingleLine() const { return !WordWrap && !MultiLine; }
	//! Whether the last break left lines to lay out (else the text is one line).
	bool hasLines() const { return (WordWrap || MultiLine) && !WrappedLines.empty(); }
	std::int32_t lineCount() const;
	const core::stringw& lineText(std::int32_t line) const;
	std::int32_t lineStart(std::int32_t line) const;
	//! The line holding the position.
	std::int32_t lineOf(std::int32_t position) const;
	std::int32_t textLength() const { return static_cast<std::int32_t>(Text.size()); }
	//! The position limited to the text.
	std::int32_t clampToText(std::int32_t position) const;
	std::int32_t selectionLow() const;
	std::int32_t selectionHigh() const;
	void clearSelection() { SelStart = SelEnd = 0; }
	//! The cursor to position, extending the selection with shift or clearing it without.
	void moveTo(std::int32_t position, bool shift);
	//! Removes the selection; the cursor goes to its lower end.
	void eraseSelection();
	bool processKey(const SEvent& event);
	bool processControlKey(const SEvent::SKeyInput& key);
	bool processMouse(const SEvent& event);
	//! Up (direction -1) or Down (+1) across lines.
	bool moveLine(std::int32_t direction, bool shift);
	void copySelection() const;
	void paste();
	//! The mask of a password box, as long as the text.
	const core::stringw& passwordMask();
	//! Draws the selected part of one line over its highlight.
	void drawSelection(IGUIFont* font, std::int32_t line, const core::stringw& text, std::int32_t start,
					   std::int32_t low, std::int32_t high, std::int32_t firstLine, std::int32_t lastLine,
					   const core::rect<std::int32_t>& clip);

	bool MouseSelecting = false;
	bool Border;
	bool OverrideColorEnabled = false;
	std::int32_t SelStart = 0;
	std::int32_t SelEnd = 0;
	video::SColor OverrideColor;
	IGUIFont* OverrideFont = nullptr;   // counted
	IGUIFont* BrokenWithFont = nullptr; // compared only
	IOSOperator* OSOperator = nullptr;  // counted
	std::uint32_t BlinkStart = 0;
	std::int32_t Cursor = 0;
	std::int32_t ScrollX = 0;
	std::int32_t ScrollY = 0;
	std::uint32_t MaxChars = 0;
	bool WordWrap = false;
	bool MultiLine = false;
	bool AutoScroll = true;
	bool PasswordBox = false;
	wchar_t PasswordChar = L'*';
	EGUI_ALIGNMENT HTextAlign = EGUIA_UPPERLEFT;
	EGUI_ALIGNMENT VTextAlign = EGUIA_CENTER;
	LineArray WrappedLines;
	StartArray LineStarts;
	core::stringw PasswordMask;
	core::rect<std::int32_t> LineRect{0, 0, 1, 1};
	core::rect<std::int32_t> TextArea;
};

} // namespace gui
} // namespace lumora

#endif
