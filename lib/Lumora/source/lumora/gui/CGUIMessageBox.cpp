/*
 * Builds a dialog with a text and a row of answer buttons and reports the chosen answer to the
 * parent. The constructor and deserializeAttributes set the flags and the text, then
 * refreshControls brings the child elements and the box's height in line with them. Clicks are
 * answered straight from onEvent, while keys go through onKey, which marks a button on the press
 * and answers on the release. Both ways end in answer, which may destroy the box, so its members
 * must not be used afterwards.
 */
#include "lumora/gui/CGUIMessageBox.h"

#include "lumora/EKEY_CODE.h"
#include "lumora/gui/CGUIButton.h"
#include "lumora/gui/CGUIStaticText.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/io/IAttributes.h"

namespace lumora
{
namespace gui
{
namespace
{
struct SAnswer
{
	EMESSAGE_BOX_FLAG Flag;
	EGUI_DEFAULT_TEXT Text;
	const char* Key;
};
// refreshControls pairs these rows by index with its own list of button fields, so both must keep
// the same order.
constexpr SAnswer kAnswers[] = {{EMBF_OK, EGDT_MSG_BOX_OK, "OkayButton"},
								{EMBF_CANCEL, EGDT_MSG_BOX_CANCEL, "CancelButton"},
								{EMBF_YES, EGDT_MSG_BOX_YES, "YesButton"},
								{EMBF_NO, EGDT_MSG_BOX_NO, "NoButton"}};
} // namespace

CGUIMessageBox::CGUIMessageBox(IGUIEnvironment* environment, const wchar_t* caption, const wchar_t* text,
							   std::int32_t flags, IGUIElement* parent, std::int32_t id,
							   const core::rect<std::int32_t>& rectangle)
	: CGUIWindow(EGUIET_MESSAGE_BOX, environment, parent, id, rectangle), Flags(flags),
	  MessageText(text != nullptr ? text : L"")
{
	if (Environment != nullptr)
		Environment->setFocus(nullptr);
	// The window keeps its references on them until it goes.
	getMaximizeButton()->remove();
	getMinimizeButton()->remove();
	if (caption != nullptr)
		setText(caption);
	// refreshControls passes the focus on to the first button only if the box has it, so this has
	// to come first.
	if (Environment != nullptr)
		Environment->setFocus(this);
	refreshControls();
}

CGUIMessageBox::~CGUIMessageBox()
{
	dropAndClear(OkButton);
	dropAndClear(CancelButton);
	dropAndClear(YesButton);
	dropAndClear(NoButton);
	dropAndClear(StaticText);
}

// Can run again at a later time: existing children are moved and missing ones made. The text comes
// first, because its height decides the height of the box and the place of the buttons.
void CGUIMessageBox::refreshControls()
{
	const std::int64_t bh = detail::skinSize(Environment, EGDS_BUTTON_HEIGHT);
	const std::int64_t bw = detail::skinSize(Environment, EGDS_BUTTON_WIDTH);
	const std::int64_t gap = detail::skinSize(Environment, EGDS_WINDOW_BUTTON_WIDTH);
	const std::int64_t titleHeight = gap + 2;
	std::int64_t cw = detail::width64(AbsoluteClippingRect);
	const std::int64_t ch = detail::height64(AbsoluteClippingRect);

	// With buttons 80 by 30, a gap of 15 and a clipping width of 400, the text is 320 wide from x
	// = 40 and starts at y = 17 + 15 = 32.
	const std::int64_t tw = cw - bw;
	const std::int64_t tx = (cw - tw) / 2;
	const std::int64_t ty = titleHeight + bh / 2;
	const core::rect<std::int32_t> textRect(detail::clampToInt32(tx), detail::clampToInt32(ty),
											detail::clampToInt32(tx + tw), detail::clampToInt32(ty + ch - 3 * bh));
	if (StaticText == nullptr)
	{
		CGUIStaticText* label = new CGUIStaticText(MessageText.c_str(), false, Environment, this, -1, textRect, false);
		label->setWordWrap(true);
		label->setSubElement(true);
		StaticText = label;
	}
	else
	{
		StaticText->setRelativePosition(textRect);
		StaticText->setText(MessageText.c_str());
	}
	const std::int64_t textHeight = StaticText->getTextHeight();
	core::rect<std::int32_t> placed = StaticText->getRelativePosition();
	// The provisional bottom edge gives way to the height the text really takes.
	placed.LowerRightCorner.Y = detail::clampToInt32(std::int64_t(placed.UpperLeftCorner.Y) + textHeight);
	StaticText->setRelativePosition(placed);

	// Centred vertically in the parent, left and right kept.
	const std::int64_t h = textHeight + (bh * 5) / 2 + titleHeight;
	core::rect<std::int32_t> box = RelativeRect;
	const std::int64_t top = Parent != nullptr ? (detail::height64(Parent->getAbsolutePosition()) - h) / 2
											   : std::int64_t(box.UpperLeftCorner.Y);
	box.UpperLeftCorner.Y = detail::clampToInt32(top);
	box.LowerRightCorner.Y = detail::clampToInt32(top + h);
	setRelativePosition(box);

	std::int64_t count = 0;
	for (const SAnswer& a : kAnswers)
		count += (Flags & a.Flag) != 0;
	// Read again, since moving the box may have changed its clipping rectangle.
	cw = detail::width64(AbsoluteClippingRect);
	// Two buttons in a width of 400 start at (400 - 2 * 95) / 2 = 105 and at 200; the gap after
	// the last one counts as part of the group.
	std::int64_t left = (cw - count * (bw + gap)) / 2;
	const std::int64_t buttonTop = ty + textHeight + bh / 2;

	// Addresses of the fields, so that making or dropping a button in the loop changes the member
	// itself.
	IGUIButton** buttons[] = {&OkButton, &CancelButton, &YesButton, &NoButton};
	IGUIButton* candidate = nullptr;
	for (std::size_t i = 0; i < 4; ++i)
	{
		IGUIButton*& button = *buttons[i];
		if ((Flags & kAnswers[i].Flag) == 0)
		{
			if (button != nullptr)
			{
				// remove takes the button out of the box; dropAndClear gives up the box's own
				// reference and leaves the field null, which onKey reads as an answer not on
				// offer.
				button->remove();
				dropAndClear(button);
			}
			continue;
		}
		const core::rect<std::int32_t> r(detail::clampToInt32(left), detail::clampToInt32(buttonTop),
										 detail::clampToInt32(left + bw), detail::clampToInt32(buttonTop + bh));
		if (button == nullptr)
		{
			button = new CGUIButton(Environment, this, -1, r);
			button->setSubElement(true);
		}
		else
			button->setRelativePosition(r);
		button->setText(detail::skinText(Environment, kAnswers[i].Text));
		left += bw + gap;
		if (candidate == nullptr)
			candidate = button;
	}
	if (Environment != nullptr && Environment->hasFocus(this) && candidate != nullptr)
		Environment->setFocus(candidate);
}

bool CGUIMessageBox::answer(EGUI_EVENT_TYPE kind)
{
	// Held: leaving the parent may end the box while it answers.
	grab();
	if (Parent != nullptr)
		Parent->onEvent(makeGUIEvent(this, nullptr, kind));
	remove();
	// This may be the last reference, so callers return at once.
	drop();
	return true;
}

void CGUIMessageBox::pressAnswer(IGUIButton* button)
{
	button->setPressed(true);
	Pressed = true;
}

bool CGUIMessageBox::onKey(const SEvent::SKeyInput& key)
{
	IGUIButton* close = getCloseButton();
	// A press returns false even when it marks a button, so onEvent hands it on to the window as
	// well.
	if (key.PressedDown)
	{
		switch (key.Key)
		{
		case EKC_RETURN:
			if (OkButton != nullptr)
				pressAnswer(OkButton);
			break;
		case EKC_KEY_Y:
			if (YesButton != nullptr)
				pressAnswer(YesButton);
			break;
		case EKC_KEY_N:
			if (NoButton != nullptr)
				pressAnswer(NoButton);
			break;
		case EKC_ESCAPE:
			// Escape takes back a waiting answer: after Return down and Escape down, releasing
			// either key answers nothing, because Pressed is false.
			if (Pressed)
			{
				for (IGUIButton* button : {OkButton, YesButton, NoButton})
					if (button != nullptr)
						button->setPressed(false);
				Pressed = false;
			}
			else if (CancelButton != nullptr)
				pressAnswer(CancelButton);
			else if (close != nullptr && close->isVisible())
				pressAnswer(close);
			break;
		default:
			break;
		}
		return false;
	}
	if (!Pressed)
		return false;
	if (key.Key == EKC_RETURN && OkButton != nullptr)
		return answer(EGUI_EVENT_MESSAGE_BOX_OK);
	if (key.Key == EKC_ESCAPE && (CancelButton != nullptr || close != nullptr))
		return answer(EGUI_EVENT_MESSAGE_BOX_CANCEL);
	if (key.Key == EKC_KEY_Y && YesButton != nullptr)
		return answer(EGUI_EVENT_MESSAGE_BOX_YES);
	if (key.Key == EKC_KEY_N && NoButton != nullptr)
		return answer(EGUI_EVENT_MESSAGE_BOX_NO);
	return false;
}

bool CGUIMessageBox::onEvent(const SEvent& event)
{
	if (!isEnabled())
		return CGUIWindow::onEvent(event);
	if (event.EventType == EET_GUI_EVENT && event.GUIEvent.GUIEventType == EGUI_EVENT_BUTTON_CLICKED)
	{
		const IGUIElement* caller = event.GUIEvent.Caller;
		// Buttons not on offer are null, so a null caller would otherwise match one of them.
		if (caller != nullptr)
		{
			if (caller == OkButton)
				return answer(EGUI_EVENT_MESSAGE_BOX_OK);
			// Closing the window counts as Cancel, even if the flags have no Cancel button.
			if (caller == CancelButton || caller == getCloseButton())
				return answer(EGUI_EVENT_MESSAGE_BOX_CANCEL);
			if (caller == YesButton)
				return answer(EGUI_EVENT_MESSAGE_BOX_YES);
			if (caller == NoButton)
				return answer(EGUI_EVENT_MESSAGE_BOX_NO);
		}
	}
	if (event.EventType == EET_KEY_INPUT_EVENT && onKey(event.KeyInput))
		return true;
	return CGUIWindow::onEvent(event);
}

void CGUIMessageBox::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	CGUIWindow::serializeAttributes(out, options);
	for (const SAnswer& a : kAnswers)
		out->addBool(a.Key, (Flags & a.Flag) != 0);
	out->addString("MessageText", MessageText.c_str());
}

void CGUIMessageBox::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	// Built up from zero, so flags set before the read do not survive it.
	Flags = 0;
	for (const SAnswer& a : kAnswers)
		if (in->getBool(a.Key))
			Flags |= a.Flag;
	MessageText = in->getStringW("MessageText");
	CGUIWindow::deserializeAttributes(in, options);
	// Comes last, so that the layout starts from what the window has read and its top and bottom
	// edges stand.
	refreshControls();
}

} // namespace gui
} // namespace lumora
