// The edit box's answers to keys, the mouse and the clipboard.
#include <algorithm>

#include "lumora/EKEY_CODE.h"
#include "lumora/IOSOperator.h"
#include "lumora/core/TextConversions.h"
#include "lumora/gui/CGUIEditBox.h"
#include "lumora/gui/IGUIEnvironment.h"
#include "lumora/os/Timer.h"

namespace lumora
{
namespace gui
{

bool CGUIEditBox::onEvent(const SEvent& event)
{
	if (!isEnabled())
		return IGUIElement::onEvent(event);
	if (event.EventType == EET_GUI_EVENT && event.GUIEvent.GUIEventType == EGUI_EVENT_FOCUS_LOST &&
		event.GUIEvent.Caller == this)
	{
		MouseSelecting = false;
		clearSelection();
	}
	else if (event.EventType == EET_KEY_INPUT_EVENT)
	{
		if (processKey(event))
			return true;
	}
	else if (event.EventType == EET_MOUSE_INPUT_EVENT)
	{
		if (processMouse(event))
			return true;
	}
	return IGUIElement::onEvent(event);
}

void CGUIEditBox::moveTo(std::int32_t position, bool shift)
{
	if (shift)
	{
		if (SelStart == SelEnd)
			SelStart = Cursor;
		SelEnd = position;
	}
	else
		clearSelection();
	Cursor = position;
}

void CGUIEditBox::eraseSelection()
{
	const std::int32_t low = selectionLow();
	Text.erase(std::size_t(low), std::size_t(selectionHigh() - low));
	Cursor = low;
}

void CGUIEditBox::inputChar(wchar_t c)
{
	if (!isEnabled())
		return;
	// A full box refuses the character, also over a selection.
	if (c != 0 && (MaxChars == 0 || Text.size() < MaxChars))
	{
		if (selectionLow() == selectionHigh())
		{
			const std::int32_t at = clampToText(Cursor);
			Text.insert(std::size_t(at), 1, c);
			Cursor = at + 1;
		}
		else
		{
			eraseSelection();
			Text.insert(std::size_t(Cursor), 1, c);
			++Cursor;
		}
		BlinkStart = os::Timer::getTime();
		clearSelection();
	}
	breakText();
}

void CGUIEditBox::copySelection() const
{
	if (PasswordBox || OSOperator == nullptr)
		return;
	const std::int32_t low = selectionLow();
	const std::int32_t high = selectionHigh();
	if (low == high)
		return;
	const core::stringw selected = Text.substr(std::size_t(low), std::size_t(high - low));
	OSOperator->copyToClipboard(core::narrowString(selected.c_str()).c_str());
}

void CGUIEditBox::paste()
{
	if (OSOperator == nullptr)
		return;
	if (const char* clipboard = OSOperator->getTextFromClipboard())
	{
		// Bytes 0x80 to 0xFF come back as the characters U+0080 to U+00FF they were copied from.
		const core::stringw pasted = core::widenBytes(clipboard);
		const std::int32_t low = selectionLow();
		const std::int32_t high = selectionHigh();
		const std::int32_t at = low == high ? clampToText(Cursor) : low;
		core::stringw result = Text;
		result.replace(std::size_t(at), std::size_t(high - low), pasted);
		if (MaxChars == 0 || result.size() <= MaxChars)
		{
			Text = result;
			Cursor = at + static_cast<std::int32_t>(pasted.size());
		}
	}
	clearSelection();
	breakText();
}

bool CGUIEditBox::processControlKey(const SEvent::SKeyInput& key)
{
	switch (key.Key)
	{
	case EKC_END:
		if (key.Shift)
		{
			SelStart = Cursor;
			SelEnd = Cursor = textLength();
		}
		else
		{
			Cursor = textLength();
			clearSelection();
		}
		return true;
	case EKC_HOME:
		if (key.Shift)
		{
			SelStart = 0;
			SelEnd = Cursor;
		}
		else
			clearSelection();
		Cursor = 0;
		return true;
	case EKC_KEY_A:
		SelStart = 0;
		SelEnd = textLength();
		return true;
	case EKC_KEY_C:
		copySelection();
		return true;
	case EKC_KEY_V:
		paste();
		return true;
	case EKC_KEY_X:
		if (PasswordBox || OSOperator == nullptr || selectionLow() == selectionHigh())
			return true;
		copySelection();
		eraseSelection();
		clearSelection();
		breakText();
		return true;
	default:
		return false;
	}
}

bool CGUIEditBox::moveLine(std::int32_t direction, bool shift)
{
	if (!MultiLine && !(WordWrap && WrappedLines.size() >= 2))
		return false;
	const bool empty = SelStart == SelEnd;
	const std::int32_t anchor = empty ? Cursor : direction < 0 ? std::max(SelStart, SelEnd) : std::min(SelStart, SelEnd);
	const std::int32_t line = lineOf(Cursor);
	const std::int32_t target = line + direction;
	if (target >= 0 && target < lineCount())
	{
		const std::int32_t column = Cursor - lineStart(line);
		const std::int32_t length = static_cast<std::int32_t>(lineText(target).size());
		// On a shorter line the cursor goes to its last character.
		Cursor = clampToText(length < column ? lineStart(target) + length - 1 : lineStart(target) + column);
	}
	if (shift)
	{
		SelStart = anchor;
		SelEnd = Cursor;
	}
	else
		clearSelection();
	return true;
}

bool CGUIEditBox::processKey(const SEvent& event)
{
	const SEvent::SKeyInput& key = event.KeyInput;
	if (!key.PressedDown)
		return false;
	const std::uint32_t now = os::Timer::getTime();

	if (key.Control)
	{
		if (!processControlKey(key))
			return false;
		calculateScrollPos();
		return true;
	}

	switch (key.Key)
	{
	case EKC_BACK:
		if (!Text.empty())
		{
			if (selectionLow() != selectionHigh())
				eraseSelection();
			else if (clampToText(Cursor) > 0)
			{
				Cursor = clampToText(Cursor) - 1;
				Text.erase(std::size_t(Cursor), 1);
			}
			BlinkStart = now;
			clearSelection();
			breakText();
		}
		break;
	case EKC_TAB:
	case EKC_SHIFT:
	case EKC_ESCAPE:
		return false;
	case EKC_RETURN:
		if (MultiLine)
			inputChar(L'\n');
		else if (Parent != nullptr)
			Parent->onEvent(makeGUIEvent(this, nullptr, EGUI_EVENT_EDIT_BOX_ENTER));
		break;
	case EKC_END:
	{
		std::int32_t end = textLength();
		if (!isSingleLine())
		{
			const std::int32_t line = lineOf(Cursor);
			end = clampToText(lineStart(line) + static_cast<std::int32_t>(lineText(line).size()));
			if (end > 0 && (Text[std::size_t(end - 1)] == L'\r' || Text[std::size_t(end - 1)] == L'\n'))
				--end;
		}
		moveTo(end, key.Shift);
		BlinkStart = now;
		break;
	}
	case EKC_HOME:
		moveTo(isSingleLine() ? 0 : lineStart(lineOf(Cursor)), key.Shift);
		BlinkStart = now;
		break;
	case EKC_LEFT:
		if (key.Shift)
		{
			if (Cursor > 0)
			{
				if (SelStart == SelEnd)
					SelStart = Cursor;
				SelEnd = Cursor - 1;
			}
		}
		else
			clearSelection();
		if (Cursor > 0)
			--Cursor;
		BlinkStart = now;
		break;
	case EKC_RIGHT:
		if (key.Shift)
		{
			if (Cursor < textLength())
			{
				if (SelStart == SelEnd)
					SelStart = Cursor;
				SelEnd = Cursor + 1;
			}
		}
		else
			clearSelection();
		if (Cursor < textLength())
			++Cursor;
		BlinkStart = now;
		break;
	case EKC_UP:
		if (!moveLine(-1, key.Shift))
			return false;
		break;
	case EKC_DOWN:
		if (!moveLine(1, key.Shift))
			return false;
		break;
	case EKC_DELETE:
		if (!Text.empty())
		{
			if (selectionLow() != selectionHigh())
				eraseSelection();
			else if (clampToText(Cursor) < textLength())
				Text.erase(std::size_t(clampToText(Cursor)), 1);
			Cursor = clampToText(Cursor);
			BlinkStart = now;
			clearSelection();
			breakText();
		}
		break;
	default:
		if (key.Key >= EKC_F1 && key.Key <= EKC_F24)
			return false;
		inputChar(key.Char);
		break;
	}
	calculateScrollPos();
	return true;
}

bool CGUIEditBox::processMouse(const SEvent& event)
{
	const std::int32_t x = event.MouseInput.X;
	const std::int32_t y = event.MouseInput.Y;
	const bool focused = Environment != nullptr && Environment->hasFocus(this);
	switch (event.MouseInput.Event)
	{
	case EMIE_LMOUSE_PRESSED_DOWN:
		if (!focused)
		{
			BlinkStart = os::Timer::getTime();
			MouseSelecting = true;
			Cursor = SelStart = SelEnd = getCursorPos(x, y);
		}
		else
		{
			if (!isPointInside(core::position2d<std::int32_t>(x, y)))
				return false;
			Cursor = getCursorPos(x, y);
			if (!MouseSelecting)
				SelStart = Cursor;
			MouseSelecting = true;
			SelEnd = Cursor;
		}
		break;
	case EMIE_MOUSE_MOVED:
		if (!MouseSelecting)
			return false;
		Cursor = SelEnd = getCursorPos(x, y);
		break;
	case EMIE_LMOUSE_LEFT_UP:
		if (!focused)
			return false;
		Cursor = getCursorPos(x, y);
		if (MouseSelecting)
			SelEnd = Cursor;
		MouseSelecting = false;
		break;
	default:
		return false;
	}
	calculateScrollPos();
	return true;
}

} // namespace gui
} // namespace lumora
