// Edit boxes with the fixture font of 10 x 12 glyphs: key and clipboard sequences, line movement
// in multi-line boxes, Return, the blinking cursor, the mouse, scrolling, drawing the selection,
// boxes without a font, and attributes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GUITestEnvironment.h"
#include "lumora/EKEY_CODE.h"
#include "lumora/gui/CGUIEditBox.h"
#include "lumora/io/CAttributes.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora_gui/GUIRig.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// A key going down: its code, the modifiers and the character it types.
struct Key
{
	// Stays 0 for a key that only types a character.
	std::int32_t Code;
	bool Shift = false;
	bool Control = false;
	wchar_t Char = 0;
};
using Keys = std::vector<Key>;

// These helpers fill Key in the order of its fields, so a new order of the fields needs changes
// here too.
Key press(std::int32_t code) { return {code}; }
Key shifted(std::int32_t code) { return {code, true}; }
Key ctrl(std::int32_t code, bool shift = false) { return {code, shift, true}; }
Key typed(wchar_t c) { return {0, false, false, c}; }

// The cursor moved to position from the start.
Keys at(int position)
{
	// Ctrl and Home work across lines, so the start is that of the whole text. Each Right then
	// counts one character, a line feed included, which makes position an index into the text. No
	// Shift is held, so an earlier selection is not extended.
	Keys keys{ctrl(EKC_HOME)};
	keys.insert(keys.end(), position, press(EKC_RIGHT));
	return keys;
}

// Takes the first list by value and extends that copy, so at(2) + Keys{...} reads in the order the
// keys are sent.
Keys operator+(Keys a, const Keys& b)
{
	a.insert(a.end(), b.begin(), b.end());
	return a;
}

// A single-line box at (10, 10, 210, 40) with a border: its text area is (13, 11, 207, 39).
struct EditRig : GUIRig
{
	// The font must be set before the box is added, because the box measures its text with it.
	explicit EditRig(const wchar_t* text = L"") { useFont(fixtureFont(10, 12)), Box = add(text); }

	// Also gives the new box the focus, so the keys of send go to it from then on. Box is not
	// changed: after a second add, text() still reads the first box.
	CGUIEditBox* add(const wchar_t* text, const Rect& r = Rect(10, 10, 210, 40))
	{
		CGUIEditBox* box = static_cast<CGUIEditBox*>(Env->addEditBox(text, r));
		Env->setFocus(box);
		return box;
	}
	// Returns the answer to the press only. The release follows with the same modifiers and
	// character, so a box that acted on both would do things twice and fail the checks.
	bool send(const Key& k)
	{
		const bool consumed = key(k.Code, true, k.Shift, k.Control, k.Char);
		key(k.Code, false, k.Shift, k.Control, k.Char);
		return consumed;
	}
	void send(const Keys& keys)
	{
		for (const Key& k : keys)
			send(k);
	}
	std::wstring text() const { return Box->getText(); }

	CGUIEditBox* Box;
};

struct KeyCase
{
	const char* name;
	const wchar_t* text;
	// 0 means no limit: with it a paste takes "hello" to seven characters.
	std::uint32_t maxChars;
	bool password;
	const char* clipboard; // null: empty
	Keys keys;
	const wchar_t* textAfter;
	std::int32_t cursor;
	// The two ends are kept in the order of selecting, so the start can be the larger one: 3 and 1
	// after two steps to the left. Both are 0 when a selection is cleared.
	std::int32_t selStart;
	std::int32_t selEnd;
	const char* clipboardAfter; // null: not copied to
};

// Typing and pasting treat a full box differently. Typing is refused even when it would replace a
// character, while a paste counts the result: "ll" replaced by "ab" keeps five characters and puts
// the cursor at 2 + 2 = 4. Ctrl, Shift and Home after a selection from 2 to 10 gives 0 to 10, but
// plain Shift and Home after Shift and End keeps the anchor and gives 4 to 0.
const KeyCase kKeyCases[] = {
	{"typing into a full box changes nothing", L"hello", 5, false, nullptr, at(5) + Keys{typed('x')}, L"hello", 5,
	 0, 0, nullptr},
	{"a full box refuses to replace a selection by typing too", L"hello", 5, false, nullptr,
	 at(1) + Keys{shifted(EKC_RIGHT), typed('x')}, L"hello", 2, 1, 2, nullptr},
	{"pasting over a selection within the limit", L"hello", 5, false, "ab",
	 at(2) + Keys{shifted(EKC_RIGHT), shifted(EKC_RIGHT), ctrl(EKC_KEY_V)}, L"heabo", 4, 0, 0, nullptr},
	{"a paste past the limit is dropped whole", L"hell", 5, false, "ab", at(4) + Keys{ctrl(EKC_KEY_V)}, L"hell", 4, 0,
	 0, nullptr},
	{"an empty clipboard pastes nothing but clears the selection", L"hello", 0, false, nullptr,
	 at(1) + Keys{shifted(EKC_RIGHT), ctrl(EKC_KEY_V)}, L"hello", 2, 0, 0, nullptr},
	{"select all and copy", L"hello", 0, false, nullptr, at(2) + Keys{ctrl(EKC_KEY_A), ctrl(EKC_KEY_C)}, L"hello", 2,
	 0, 5, "hello"},
	{"a password box copies and cuts nothing", L"hello", 0, true, nullptr,
	 Keys{ctrl(EKC_KEY_A), ctrl(EKC_KEY_C), ctrl(EKC_KEY_X)}, L"hello", 0, 0, 5, nullptr},
	{"a password box pastes", L"hello", 0, true, "xy", at(5) + Keys{ctrl(EKC_KEY_V)}, L"helloxy", 7, 0, 0, nullptr},
	{"cut", L"hello", 0, false, nullptr, at(1) + Keys{shifted(EKC_RIGHT), shifted(EKC_RIGHT), ctrl(EKC_KEY_X)},
	 L"hlo", 1, 0, 0, "el"},
	{"characters past 0x7F copy and paste back unchanged", L"caf\u00E9", 0, false, nullptr,
	 Keys{ctrl(EKC_KEY_A), ctrl(EKC_KEY_C), ctrl(EKC_END), ctrl(EKC_KEY_V)}, L"caf\u00E9caf\u00E9", 8, 0, 0,
	 "caf\xE9"},
	{"shift and left twice from 3 select back to 1", L"hello", 0, false, nullptr,
	 at(3) + Keys{shifted(EKC_LEFT), shifted(EKC_LEFT)}, L"hello", 1, 3, 1, nullptr},
	{"typing replaces the selection", L"hello", 0, false, nullptr,
	 at(3) + Keys{shifted(EKC_LEFT), shifted(EKC_LEFT), typed('Z')}, L"hZlo", 2, 0, 0, nullptr},
	{"ctrl, shift and end select to the end", L"0123456789", 0, false, nullptr, at(2) + Keys{ctrl(EKC_END, true)},
	 L"0123456789", 10, 2, 10, nullptr},
	{"then ctrl, shift and home select everything", L"0123456789", 0, false, nullptr,
	 at(2) + Keys{ctrl(EKC_END, true), ctrl(EKC_HOME, true)}, L"0123456789", 0, 0, 10, nullptr},
	{"shift and end, then shift and home, in a single-line box", L"0123456789", 0, false, nullptr,
	 at(4) + Keys{shifted(EKC_END), shifted(EKC_HOME)}, L"0123456789", 0, 4, 0, nullptr},
	{"delete at the end changes nothing", L"hello", 0, false, nullptr, at(5) + Keys{press(EKC_DELETE)}, L"hello", 5,
	 0, 0, nullptr},
	{"backspace at 0 changes nothing", L"hello", 0, false, nullptr, at(0) + Keys{press(EKC_BACK)}, L"hello", 0, 0, 0,
	 nullptr},
	{"delete takes the character at the cursor, backspace the one before", L"hello", 0, false, nullptr,
	 at(2) + Keys{press(EKC_DELETE), press(EKC_BACK)}, L"hlo", 1, 0, 0, nullptr},
	{"backspace removes a selection", L"hello", 0, false, nullptr,
	 at(4) + Keys{shifted(EKC_LEFT), shifted(EKC_LEFT), shifted(EKC_LEFT), press(EKC_BACK)}, L"ho", 1, 0, 0, nullptr},
	{"right without shift clears the selection; nothing moves past the end", L"ab", 0, false, nullptr,
	 at(1) + Keys{shifted(EKC_RIGHT), shifted(EKC_RIGHT), press(EKC_RIGHT)}, L"ab", 2, 0, 0, nullptr},
};
} // namespace

TEST(EditBox, KeyAndClipboardSequences)
{
	for (const KeyCase& c : kKeyCases)
	{
		SCOPED_TRACE(c.name);
		EditRig rig(c.text);
		// Set after the text, which in these cases already fits the limit.
		rig.Box->setMax(c.maxChars);
		if (c.password)
			rig.Box->setPasswordBox(true);
		if (c.clipboard != nullptr)
			rig.Clipboard->set(c.clipboard);
		rig.send(c.keys);
		EXPECT_EQ(rig.text(), c.textAfter);
		EXPECT_EQ(rig.Box->getCursor(), c.cursor);
		EXPECT_EQ(rig.Box->getSelectionStart(), c.selStart);
		EXPECT_EQ(rig.Box->getSelectionEnd(), c.selEnd);
		// Counting the copies is stricter than comparing texts, since the clipboard may hold what
		// the case put there at the start.
		if (c.clipboardAfter != nullptr)
		{
			EXPECT_EQ(rig.Clipboard->Text, c.clipboardAfter);
		}
		else
		{
			EXPECT_EQ(rig.Clipboard->Copies, 0);
		}
	}
}

TEST(EditBox, WithoutAnOperatorTheClipboardKeysDoNothing)
{
	GUIRig rig;
	// The rig only lends its driver; the box and its focus belong to this second environment.
	GUITestEnvironment env(rig.Driver); // no OS operator
	IGUIEditBox* box = env.addEditBox(L"hello", Rect(0, 0, 100, 20));
	env.setFocus(box);
	// The order matters: the first key selects everything, so the cut after it has something it
	// could take away. The text must survive because there is no clipboard to receive it.
	for (std::int32_t code : {EKC_KEY_A, EKC_KEY_C, EKC_KEY_X, EKC_KEY_V})
	{
		SEvent e{};
		e.EventType = EET_KEY_INPUT_EVENT;
		e.KeyInput.Key = code;
		e.KeyInput.PressedDown = true;
		e.KeyInput.Control = true;
		// The keys count as handled even though they have no effect.
		EXPECT_TRUE(env.postEventFromUser(e));
	}
	EXPECT_STREQ(box->getText(), L"hello");
}

TEST(EditBox, ASingleLineBoxLeavesUpAndDownAndTabToItsParentAndReturnSendsEnter)
{
	EditRig rig(L"hello");
	// EKC_F1 + 4 is an integer and not an enumerator, so the entries are cast to one type, which
	// the braced list needs.
	for (std::int32_t code : {std::int32_t(EKC_UP), std::int32_t(EKC_DOWN), std::int32_t(EKC_TAB),
							  std::int32_t(EKC_ESCAPE), std::int32_t(EKC_F1 + 4)})
		EXPECT_FALSE(rig.send(press(code))) << code;
	EXPECT_FALSE(rig.send(ctrl(EKC_LEFT))) << "control keys it does not know go on";
	EXPECT_TRUE(rig.send(press(EKC_RETURN)));
	// Press and release together give one event, not two.
	ASSERT_EQ(rig.Receiver.count(EGUI_EVENT_EDIT_BOX_ENTER), 1);
	EXPECT_EQ(rig.text(), L"hello");
}

TEST(EditBox, MultiLineBoxesMoveBetweenLinesByColumn)
{
	EditRig rig(L"abcdef\nxy");
	rig.Box->setMultiLine(true);
	// The line feed is shown as a space at the end of its line. The first line thus keeps seven
	// characters, and the second starts at index 7.
	EXPECT_EQ(std::vector<std::wstring>(rig.Box->getWrappedLines().begin(), rig.Box->getWrappedLines().end()),
			  (std::vector<std::wstring>{L"abcdef ", L"xy"}));
	EXPECT_EQ(std::vector<std::int32_t>(rig.Box->getLineStarts().begin(), rig.Box->getLineStarts().end()),
			  (std::vector<std::int32_t>{0, 7}));

	// Index 5 is column 5. The second line has two characters, so the cursor goes to 7 + 1 = 8.
	rig.send(at(5));
	EXPECT_TRUE(rig.send(press(EKC_DOWN)));
	EXPECT_EQ(rig.Box->getCursor(), 8) << "the shorter line puts the cursor on its last character";
	// Index 9 is column 2 of the second line, which becomes 0 + 2 on the first.
	rig.send(at(9));
	EXPECT_TRUE(rig.send(press(EKC_UP)));
	EXPECT_EQ(rig.Box->getCursor(), 2);
	// Column 2 just fits on the second line, so the cursor goes to 7 + 2 = 9 and the selection
	// runs from 2 to there.
	rig.send(shifted(EKC_DOWN));
	EXPECT_EQ(rig.Box->getSelectionStart(), 2);
	EXPECT_EQ(rig.Box->getSelectionEnd(), 9);
	rig.send(press(EKC_END));
	EXPECT_EQ(rig.Box->getCursor(), 9);
	// The line feed is at index 6, so the cursor stands in front of it and typing there stays on
	// this line.
	rig.send(at(3) + Keys{press(EKC_END)});
	EXPECT_EQ(rig.Box->getCursor(), 6) << "the end of a line stops before its line feed";
	rig.send(at(8) + Keys{press(EKC_HOME)});
	EXPECT_EQ(rig.Box->getCursor(), 7);

	rig.send(Keys{ctrl(EKC_END), press(EKC_RETURN), typed('z')});
	EXPECT_EQ(rig.text(), L"abcdef\nxy\nz");
	EXPECT_EQ(rig.Box->getLineStarts().size(), 3u);
	EXPECT_EQ(rig.Receiver.count(EGUI_EVENT_EDIT_BOX_ENTER), 0) << "Return breaks the line instead";
}

TEST(EditBox, BreakingLinesKeepsOnePairOfCarriageReturnAndLineFeedAsOneBreak)
{
	// The text has a pair and a lone carriage return before "ef". The pair loses its line feed and
	// the lone one stays, so two breaks make three lines.
	EditRig rig(L"ab\r\ncd\ref");
	rig.Box->setMultiLine(true);
	EXPECT_EQ(rig.text(), L"ab\rcd\ref");
	EXPECT_EQ(rig.Box->getLineStarts().size(), 3u);

	// Word wrap alone shows a line feed as a space and wraps at the width less six pixels.
	CGUIEditBox* wrapped = rig.add(L"ab\ncd", Rect(10, 50, 116, 80));
	wrapped->setWordWrap(true);
	EXPECT_EQ(std::vector<std::wstring>(wrapped->getWrappedLines().begin(), wrapped->getWrappedLines().end()),
			  (std::vector<std::wstring>{L"ab cd"}));
	// Twelve glyphs need 120 pixels, so the line breaks at the space. The space at index 5 belongs
	// to neither line, and the second starts at 6.
	wrapped->setText(L"aaaaa bbbbbb");
	EXPECT_EQ(std::vector<std::wstring>(wrapped->getWrappedLines().begin(), wrapped->getWrappedLines().end()),
			  (std::vector<std::wstring>{L"aaaaa", L"bbbbbb"}));
	EXPECT_EQ(wrapped->getLineStarts()[1], 6);
}

TEST(EditBox, TheCursorBlinksOnForTheFirstHalfOfEachSevenHundredMillisecondsWithTheFocusOnly)
{
	EditRig rig;
	// The clock is set by hand, so the phases below are exact and do not depend on how fast the
	// test runs.
	os::Timer::setTime(50000);
	rig.send(press(EKC_HOME)); // the blink starts now
	// The box is empty, so the cursor is the only glyph that can be drawn as an image, and exactly
	// one image means that it is visible.
	const auto cursorShown = [&rig] {
		rig.Recorder.clear();
		rig.Box->draw();
		int images = 0;
		for (const GUIDrawingRecorder::SRecord& r : rig.Recorder.Records)
			images += r.Call.Form == GUIDrawingRecorder::EF_IMAGE;
		return images == 1;
	};
	// The phase is the offset modulo 700, and the cursor shows while it is below 350. The values
	// sit on both sides of each change: 1049 has phase 349 and 1050 has 350.
	for (const auto& [offset, shown] : std::vector<std::pair<std::uint32_t, bool>>{
			 {0, true}, {349, true}, {350, false}, {699, false}, {700, true}, {1049, true}, {1050, false}})
	{
		os::Timer::setTime(50000 + offset);
		EXPECT_EQ(cursorShown(), shown) << offset << " ms";
	}
	// Goes back to a moment when the cursor was visible, so only the lost focus can explain why it
	// is gone.
	os::Timer::setTime(50000);
	rig.Env->removeFocus(rig.Box);
	EXPECT_FALSE(cursorShown()) << "without the focus";
}

TEST(EditBox, TheMouseSetsTheCursorAndDragsASelection)
{
	EditRig rig(L"hello");
	rig.Env->drawAll();
	// The text starts at x 13, so the point is 35 - 13 + 3 = 25 pixels in, which is two whole
	// glyphs of 10.
	rig.mouse(EMIE_LMOUSE_PRESSED_DOWN, 35, 25); // 25 pixels into the text, with the 3-pixel slack
	EXPECT_EQ(rig.Box->getCursor(), 2);
	// 55 - 13 + 3 = 45 gives index 4, while the selection keeps its start at the pressed position.
	rig.mouse(EMIE_MOUSE_MOVED, 55, 25);
	EXPECT_EQ(rig.Box->getSelectionStart(), 2);
	EXPECT_EQ(rig.Box->getSelectionEnd(), 4);
	// x 300 is outside the box, yet the release still reaches it and ends the selection at the
	// last character.
	rig.mouse(EMIE_LMOUSE_LEFT_UP, 300, 25);
	EXPECT_EQ(rig.Box->getCursor(), 5) << "past the text: its end";
	EXPECT_EQ(rig.Box->getSelectionEnd(), 5);

	rig.Env->removeFocus(rig.Box);
	EXPECT_EQ(rig.Box->getSelectionStart(), 0) << "losing the focus clears the selection";
	EXPECT_EQ(rig.Box->getSelectionEnd(), 0);
}

TEST(EditBox, ALongLineScrollsJustEnoughToShowTheCursorAndTheSelectionIsHighlighted)
{
	EditRig rig(L"abcdefghijklmnopqrstuvwxyz");
	rig.send(press(EKC_END));
	// The end of the text is at 13 + 260 = 273. Two more glyphs make 293, which is 86 past the
	// right edge of the text area.
	EXPECT_EQ(rig.Box->getScrollX(), 86) << "260 pixels of text and an underscore and space past 207";
	rig.send(press(EKC_HOME));
	EXPECT_EQ(rig.Box->getScrollX(), 0);

	// One step without Shift and two with it select from 1 to 3.
	rig.send(Keys{press(EKC_RIGHT), shifted(EKC_RIGHT), shifted(EKC_RIGHT)});
	rig.Recorder.clear();
	rig.Box->draw();
	// The left edge is 13 + 1 * 10 = 23 and the right one 13 + 3 * 10 = 43. The rectangle itself
	// starts above the text area, and the clip cuts it to that area.
	const std::string highlight =
		"rect " + rig.colour(EGDC_HIGH_LIGHT) + " 23 9 43 39 clip 13 11 207 39";
	const std::vector<std::string> lines = rig.Recorder.lines();
	// The line is the box's height, 30, in a 28-pixel area: scrolled up by the one pixel it overhangs.
	EXPECT_EQ(rig.Box->getScrollY(), 1);
	EXPECT_NE(std::find(lines.begin(), lines.end(), highlight), lines.end()) << "characters 1 and 2";
}

TEST(EditBox, WithoutAnyFontNothingFailsAndTheTextStaysAsItIs)
{
	EditRig rig;
	// Taken away before the second box is made, so that box never has a font.
	rig.useFont(nullptr);
	CGUIEditBox* box = rig.add(L"a\r\nb");
	box->setMultiLine(true);
	box->setWordWrap(true);
	rig.Env->drawAll();
	rig.click(50, 25);
	// The keys go to the second box, which has the focus. They include line movement and copying,
	// where a font or broken lines might otherwise be expected.
	rig.send(Keys{press(EKC_DOWN), press(EKC_UP), press(EKC_END), press(EKC_HOME), shifted(EKC_RIGHT),
				  ctrl(EKC_KEY_C)});
	rig.mouse(EMIE_MOUSE_MOVED, 80, 30);
	rig.Env->drawAll();
	// With a font, breaking the lines would have dropped the line feed of the pair. Without one
	// the lines are not broken, so the text keeps both characters.
	EXPECT_EQ(std::wstring(box->getText()), L"a\r\nb");
	EXPECT_EQ(box->getTextDimension(), (core::dimension2d<std::int32_t>(0, 0)));
	EXPECT_TRUE(box->getWrappedLines().empty());
}

TEST(EditBox, ItsOwnKeysComeBeforeTheCommonOnesAndAPasswordIsNeverWritten)
{
	EditRig rig(L"secret");
	rig.Box->setMax(12);
	rig.Box->setMultiLine(true);
	rig.Box->setTextAlignment(EGUIA_CENTER, EGUIA_LOWERRIGHT);
	rig.Box->setOverrideColor(video::colorFromARGB(0x80102030));
	io::CAttributes bag(rig.Driver);
	rig.Box->serializeAttributes(&bag);
	// The order is part of the check: these ten names come first, and "Id", the first of the
	// common ones, follows at index 10.
	const char* const kOwn[] = {"OverrideColorEnabled", "OverrideColor", "MaxChars",   "WordWrap",   "MultiLine",
								"AutoScroll",           "PasswordBox",   "PasswordChar", "HTextAlign", "VTextAlign"};
	for (std::int32_t i = 0; i < 10; ++i)
		EXPECT_STREQ(bag.getAttributeName(i), kOwn[i]);
	EXPECT_STREQ(bag.getAttributeName(10), "Id");
	EXPECT_EQ(std::wstring(bag.getStringW("Caption").c_str()), L"secret");

	// The values set above differ from those of a new box, so the copy can only have them from the
	// bag.
	CGUIEditBox* copy = rig.add(L"");
	copy->deserializeAttributes(&bag);
	EXPECT_EQ(std::wstring(copy->getText()), L"secret");
	EXPECT_EQ(copy->getMax(), 12u);
	EXPECT_TRUE(copy->isMultiLineEnabled());

	rig.Box->setPasswordBox(true, L'#');
	// A fresh bag, since the first one already holds the text in the clear.
	io::CAttributes masked(rig.Driver);
	rig.Box->serializeAttributes(&masked);
	EXPECT_EQ(std::wstring(masked.getStringW("Caption").c_str()), L"");
	EXPECT_EQ(std::wstring(masked.getStringW("PasswordChar").c_str()), L"#");
	EXPECT_FALSE(rig.Box->isMultiLineEnabled()) << "a password box is single-line";

	// The copy is not a password box and holds the same text, so it has to go before the search
	// below.
	copy->remove();
	io::CMemoryWriteFile file(4096);
	ASSERT_TRUE(rig.Env->saveGUI(&file));
	// The buffer is read as wide characters, so its size in bytes is divided by the size of one.
	const std::wstring saved(reinterpret_cast<const wchar_t*>(file.getBuffer()), file.getBufferSize() / sizeof(wchar_t));
	EXPECT_EQ(saved.find(L"secret"), std::wstring::npos) << "nor in a saved GUI";
}
