/*
 * Covers text entry from measuring to editing: text sizes at a fixed advance, keys passing through
 * a field's delegate, keyboard notices, and the scrolling of a text view. The keyboard and the
 * main loop are shared by the process, so the fixture resets both around each test. Notices are
 * queued on the main loop and reach observers when it is pumped, so tests that look at them pump
 * first. The delegate logs its calls as strings, which makes their order part of each check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hostloop/HostMainLoop.h"
#include "hostui/HostKeyboard.h"
#include "hostui/HostTextField.h"
#include "hostui/HostTextMetric.h"
#include "hostui/HostTextView.h"

namespace
{

using host::HostTextMetric;

TEST(HostTextMetric, SizesFollowTheFixedAdvanceAndWrapAtWordEnds)
{
	struct SCase
	{
		const char* what;
		std::string text;
		double size;
		double width;
		double wantWidth;
		double wantHeight;
	};
	// A character is half the point size wide: at 17 points "a@x" is 3 × 8.5 = 25.5. At 10 points
	// a width of 30 holds 6 characters, so 15 letters break into 6, 6 and 3, three lines of 12 and
	// 36 in all. Blanks at a wrap do not add to the width, and a line feed at the very end adds no
	// line.
	const SCase cases[] = {
		{"one line", "a@x", 17, 290, 25.5, 21},
		{"code points, not bytes", "\xC3\x89mile", 17, 290, 42.5, 21},
		{"empty", "", 17, 290, 0, 0},
		{"line height of 14 points", "ab", 14, 290, 14, 17},
		{"wraps at the blank", "aaaa bbbb", 10, 30, 20, 24},
		{"blanks hang past the end", "aaaaaa   bb", 10, 30, 30, 24},
		{"a long word breaks inside", "aaaaaaaaaaaaaaa", 10, 30, 30, 36},
		{"line feeds", "a\nb\nc", 17, 230, 8.5, 63},
		{"a closing line feed opens no line", "a\nb\n", 17, 230, 8.5, 42},
		{"an empty line counts", "a\n\nb", 17, 230, 8.5, 63},
		{"within the width it stays", "abcdef", 10, 30, 30, 12},
	};
	for (const SCase& c : cases)
	{
		const host::SHostSize size = HostTextMetric::sizeOfText(c.text, c.size, c.width);
		EXPECT_DOUBLE_EQ(c.wantWidth, size.width) << c.what;
		EXPECT_DOUBLE_EQ(c.wantHeight, size.height) << c.what;
	}
	EXPECT_EQ(21, HostTextMetric::lineHeight(17));
	EXPECT_EQ(0, HostTextMetric::lineHeight(-1));
	// The literal is split because "b" is a hexadecimal digit and would otherwise be read as part
	// of the escape.
	EXPECT_EQ(3u, HostTextMetric::codePoints("a\xFF" "b")) << "a stray byte is one code point";
	EXPECT_EQ(0, HostTextMetric::sizeOfText("abc", 0, 100).height);
	EXPECT_EQ(21, HostTextMetric::sizeOfText("a b c", 17, 1e300).height) << "a huge width wraps nothing";
	EXPECT_EQ(21, HostTextMetric::sizeOfText("a b c", 17, -5).height) << "no width wraps nothing";
}

//! Notes every delegate call and lets a test refuse keys or end the editing from a call.
class SFieldLog : public host::IHostTextFieldDelegate
{
public:
	bool textFieldShouldBeginEditing(host::HostTextField*) override
	{
		calls.push_back("shouldBegin");
		return allowBegin;
	}
	void textFieldDidBeginEditing(host::HostTextField*) override { calls.push_back("didBegin"); }
	bool textFieldShouldChangeCharacters(host::HostTextField* field, std::size_t location, std::size_t length, const std::string& replacement) override
	{
		// Reads as position, plus sign, length of the replaced part, then the new text: "change
		// 2+1 ''" removes one byte at position 2.
		calls.push_back("change " + std::to_string(location) + "+" + std::to_string(length) + " '" + replacement + "'");
		if (replacement == ",")
		{
			// Ends the editing while the field is still asking about a key, so the field has to
			// check afterwards whether it may go on typing.
			field->resignFirstResponder();
			return false;
		}
		return true;
	}
	void textFieldTextDidChange(host::HostTextField* field) override { calls.push_back("changed " + field->text()); }
	bool textFieldShouldReturn(host::HostTextField*) override
	{
		calls.push_back("return");
		return true;
	}
	void textFieldDidEndEditing(host::HostTextField*) override { calls.push_back("didEnd"); }

	std::vector<std::string> calls;
	bool allowBegin = true;
};

class HostTextInput : public ::testing::Test
{
protected:
	void SetUp() override
	{
		host::HostKeyboard::Get().reset();
		host::HostMainLoop::Get().reset();
	}
	void TearDown() override
	{
		host::HostMainLoop::Get().reset();
		host::HostKeyboard::Get().reset();
	}
	// Pumps the loop first, so queued notices are included. The list grows over the whole test and
	// is not cleared by reading it.
	std::vector<std::string> delivered()
	{
		host::HostMainLoop::Get().pump();
		return host::HostKeyboard::Get().delivered();
	}
};

TEST_F(HostTextInput, AFieldAsksItsDelegateForEveryKeyAndStopsWhenEditingEnds)
{
	SFieldLog log;
	auto field = std::make_shared<host::HostTextField>();
	field->setDelegate(&log);
	field->type("x");
	EXPECT_TRUE(log.calls.empty()) << "keys reach only a field being edited";

	log.allowBegin = false;
	EXPECT_FALSE(field->tap());
	log.allowBegin = true;
	ASSERT_TRUE(field->tap());
	field->type("\xC3\x89" "b,c");
	// The first "shouldBegin" belongs to the refused tap. Keys arrive one code point at a time,
	// but positions count bytes: the two-byte letter puts "b" at 2 and the comma at 3.
	EXPECT_EQ(log.calls, (std::vector<std::string>{"shouldBegin", "shouldBegin", "didBegin", "change 0+0 '\xC3\x89'", "changed \xC3\x89", "change 2+0 'b'",
								"changed \xC3\x89" "b", "change 3+0 ','", "didEnd"}))
		<< "the comma ends the editing, so 'c' is never typed";
	EXPECT_EQ("\xC3\x89" "b", field->text());
	EXPECT_FALSE(field->isFirstResponder());

	log.calls.clear();
	field->tap();
	field->deleteBackward();
	field->deleteBackward();
	field->deleteBackward();
	field->pressReturn();
	// Deleting takes a whole code point, so the second call removes two bytes from position 0. The
	// third finds the field empty and asks the delegate nothing.
	EXPECT_EQ(log.calls, (std::vector<std::string>{"shouldBegin", "didBegin", "change 2+1 ''", "changed \xC3\x89", "change 0+2 ''", "changed ", "return"}));
	field->enabled = false;
	// Ends the editing begun above, so that the tap below is a fresh start and is refused because
	// the field is disabled.
	field->resignFirstResponder();
	EXPECT_FALSE(field->tap()) << "a disabled field takes no tap";
}

TEST_F(HostTextInput, KeyboardNoticesArePostedWhenTheKeyboardComesAndGoesButNotWhenItPasses)
{
	struct SObserver : host::IHostKeyboardObserver
	{
		void keyboardNotice(host::E_KEYBOARD_NOTICE notice) override { seen.push_back(host::keyboardNoticeName(notice)); }
		std::vector<std::string> seen;
	} observer;
	host::HostKeyboard::Get().addObserver(&observer);
	auto first = std::make_shared<host::HostTextField>();
	auto second = std::make_shared<host::HostTextView>(host::SHostRect{0, 0, 100, 50});
	SFieldLog log;
	first->setDelegate(&log);

	ASSERT_TRUE(first->becomeFirstResponder());
	EXPECT_TRUE(observer.seen.empty()) << "notices wait for the main loop";
	EXPECT_EQ(delivered(), (std::vector<std::string>{"willShow", "didShow"}));
	ASSERT_TRUE(second->becomeFirstResponder());
	EXPECT_FALSE(first->isFirstResponder());
	EXPECT_EQ("didEnd", log.calls.back()) << "the field that lost the keyboard ends its editing";
	// Still the two notices from before; the list would have four if the change of holder had
	// posted any.
	EXPECT_EQ(2u, delivered().size()) << "passing the keyboard on posts nothing";
	second.reset();   // a view that goes while editing gives the keyboard up
	EXPECT_FALSE(host::HostKeyboard::Get().isShown());
	EXPECT_EQ(delivered(), (std::vector<std::string>{"willShow", "didShow", "willHide", "didHide"}));

	first->becomeFirstResponder();
	// The notices for this second showing are already queued, but the loop has not been pumped
	// since.
	host::HostKeyboard::Get().removeObserver(&observer);
	// The keyboard's own list gains the two new notices even though no observer is left to hear
	// them.
	EXPECT_EQ(6u, delivered().size());
	EXPECT_EQ(4u, observer.seen.size()) << "an observer removed before delivery hears nothing";
	EXPECT_EQ(first.get(), dynamic_cast<host::HostTextField*>(host::HostKeyboard::Get().holder()));
}

TEST_F(HostTextInput, ATextViewMeasuresWithinItsInsetAndScrollsWithinItsContent)
{
	host::HostTextView view(host::SHostRect{0, 0, 230, 52});
	view.setText("one\ntwo\nthree\nfour");
	// Four lines of 21 each; with no inset set, nothing is added.
	EXPECT_DOUBLE_EQ(84, view.contentHeight());
	view.scrollRectToVisible(host::SHostRect{0, view.contentHeight() - 1, 1, 1});
	// The content is 84 high and the view 52, so the largest offset is 84 - 52 = 32.
	EXPECT_DOUBLE_EQ(32, view.contentOffset().y) << "the last line shows at the bottom";
	view.setContentOffset(host::SHostPoint{0, 500});
	EXPECT_DOUBLE_EQ(32, view.contentOffset().y) << "never past the content's end";
	view.scrollRectToVisible(host::SHostRect{0, 0, 1, 1});
	EXPECT_DOUBLE_EQ(0, view.contentOffset().y);

	view.setContentInset(host::SHostInsets{5, 100, 5, 0});
	// The first and third values add 5 + 5 to the 84. The 100 leaves 130 of the width, still
	// enough for these short lines, so no line wraps.
	EXPECT_DOUBLE_EQ(94, view.contentHeight()) << "the inset narrows and heightens the content";
	view.setText("a long line of words that wraps");
	EXPECT_EQ(view.text().size(), view.caret()) << "set text leaves the caret at its end";
	view.setCaret(3);
	EXPECT_EQ(3u, view.caret());

	view.editable = false;
	EXPECT_FALSE(view.tap()) << "a read-only view is not edited";
	// The text is 31 characters, or 263.5 wide at 17 points, and wraps to three lines in the 130
	// left. With the inset that is 63 + 10 = 73, more than the view's 52, hence "scrolls".
	EXPECT_NE(std::string::npos, view.dump().find("TextView (0,0,230,52) text=\"a long line of words that wraps\" color=(0,0,0,1) 17 left read-only scrolls"));
}

} // namespace
