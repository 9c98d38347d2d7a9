#ifndef PLATFORM_HOSTUI_HOSTTEXTINPUT_H
#define PLATFORM_HOSTUI_HOSTTEXTINPUT_H

#include <cstddef>
#include <string>

#include "hostui/HostKeyboard.h"
#include "hostui/HostLabel.h"
#include "hostui/HostView.h"

namespace host
{

//! What the text field and the multi-line text view share: the text and its look, the caret, the
//! keyboard it holds while it is edited, and the user's taps and keystrokes that tests send. The
//! kinds ask their delegates through the hooks.
class HostTextInput : public HostView, public IHostKeyboardHolder
{
public:
	explicit HostTextInput(const SHostRect& frame) : HostView(frame) {}
	//! Gives up the keyboard without a word to the delegate (it may be gone).
	~HostTextInput() override;

	//! The text; setting it puts the caret at the end and tells no delegate.
	const std::string& text() const { return Text; }
	void setText(const std::string& text);

	SHostColor textColor{0, 0, 0, 1};
	double fontSize = 17;
	HostLabel::E_ALIGNMENT textAlignment = HostLabel::EA_LEFT;
	bool autocorrection = true;
	E_KEYBOARD_TYPE keyboardType = EKT_DEFAULT;
	double cornerRadius = 0;
	bool enabled = true;

	//! The caret's byte offset in the text.
	std::size_t caret() const { return Caret; }
	//! Puts the caret there (kept within the text, at a code point's start).
	void setCaret(std::size_t at);

	//! Takes the keyboard when the delegate agrees; true when it holds it then.
	bool becomeFirstResponder();
	//! Gives up the keyboard and ends the editing (the delegate is told); false when not editing.
	bool resignFirstResponder();
	bool isFirstResponder() const { return Editing; }

	// What a user does (tests send it).
	//! A tap: starts editing unless disabled, hidden or not taking touches; true when editing then.
	bool tap();
	//! Keystrokes while editing, one code point each, at the caret; each asks the delegate first.
	//! Stops when the editing ends on the way.
	void type(const std::string& text);
	//! The delete key while editing: the code point before the caret.
	void deleteBackward();

	void keyboardTakenAway() override;

protected:
	virtual bool shouldBeginEditing() { return true; }
	virtual void didBeginEditing() {}
	virtual bool shouldChangeText(std::size_t location, std::size_t length, const std::string& replacement) { return true; }
	virtual void didChangeText() {}
	virtual void didEndEditing() {}

	void describe(std::string& line) const override;

private:
	void replace(std::size_t location, std::size_t length, const std::string& replacement);
	void endEditing();

	std::string Text;
	std::size_t Caret = 0;
	bool Editing = false;
};

} // namespace host

#endif
