/*
 * Runs the editing shared by the text inputs. Starting asks shouldBeginEditing, then takes the
 * keyboard; each keystroke passes shouldChangeText before replace alters the text; resigning or
 * losing the keyboard ends in endEditing. Hooks can run code that ends the editing, so Editing is
 * checked again after them.
 */
#include "hostui/HostTextInput.h"

#include <algorithm>
#include <memory>

#include "hostui/HostTextMetric.h"

namespace host
{

HostTextInput::~HostTextInput()
{
	if (Editing)
		HostKeyboard::Get().give(this);
}

void HostTextInput::setText(const std::string& text)
{
	Text = text;
	Caret = Text.size();
}

void HostTextInput::setCaret(std::size_t at)
{
	at = std::min(at, Text.size());
	// Back to the start of the code point the offset falls in.
	std::size_t start = 0;
	// Walks from the front: in a text of a one-byte and a two-byte code point, offset 2 falls
	// inside the second, so the caret goes to 1.
	while (start < at)
	{
		const std::size_t next = start + HostTextMetric::sequenceLength(Text, start);
		if (next > at)
			break;
		start = next;
	}
	Caret = start;
}

bool HostTextInput::becomeFirstResponder()
{
	if (Editing)
		return true;
	if (!shouldBeginEditing())
		return false;
	// Set before take, so that a keyboardTakenAway arriving during it still ends this editing;
	// didBeginEditing is then skipped.
	Editing = true;
	HostKeyboard::Get().take(this);
	if (Editing)
		didBeginEditing();
	return Editing;
}

bool HostTextInput::resignFirstResponder()
{
	if (!Editing)
		return false;
	HostKeyboard::Get().give(this);
	endEditing();
	return true;
}

void HostTextInput::keyboardTakenAway()
{
	if (Editing)
		endEditing();
}

void HostTextInput::endEditing()
{
	// Cleared before the hook, so a resign called from the delegate returns false instead of
	// ending the editing twice.
	Editing = false;
	const std::shared_ptr<HostView> keep = weak_from_this().lock();
	didEndEditing();
}

bool HostTextInput::tap()
{
	if (!enabled || hidden || !userInteractionEnabled)
		return false;
	return becomeFirstResponder();
}

void HostTextInput::type(const std::string& text)
{
	// The delegate may let go of this input on the way.
	const std::shared_ptr<HostView> keep = weak_from_this().lock();
	std::size_t at = 0;
	while (at < text.size() && Editing)
	{
		const std::size_t length = HostTextMetric::sequenceLength(text, at);
		const std::string key = text.substr(at, length);
		at += length;
		// Caret is read again after the hook, which may have moved it.
		if (shouldChangeText(Caret, 0, key) && Editing)
			replace(Caret, 0, key);
	}
}

void HostTextInput::deleteBackward()
{
	if (!Editing || Caret == 0)
		return;
	const std::shared_ptr<HostView> keep = weak_from_this().lock();
	// A two-byte code point ending at caret 3 gives start 1 and length 2.
	const std::size_t start = HostTextMetric::previousStart(Text, Caret);
	if (shouldChangeText(start, Caret - start, std::string()) && Editing)
		replace(start, Caret - start, std::string());
}

void HostTextInput::replace(std::size_t location, std::size_t length, const std::string& replacement)
{
	Text.replace(location, length, replacement);
	Caret = location + replacement.size();
	didChangeText();
}

void HostTextInput::describe(std::string& line) const
{
	static const char* const kAlignments[] = {"left", "centred", "right"};
	line += " text=\"" + Text + "\" color=" + colorText(textColor) + " " + numberText(fontSize) + " " + kAlignments[textAlignment];
	if (keyboardType != EKT_DEFAULT)
		line += std::string(" keyboard=") + keyboardTypeName(keyboardType);
	if (!autocorrection)
		line += " no-autocorrect";
	if (cornerRadius != 0)
		line += " radius=" + numberText(cornerRadius);
	if (!enabled)
		line += " disabled";
	if (Editing)
		line += " editing";
	HostView::describe(line);
}

} // namespace host
