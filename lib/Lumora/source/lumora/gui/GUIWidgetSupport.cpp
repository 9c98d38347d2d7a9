/*
 * Shared helpers for framed widgets: skin lookups with an answer for a missing skin, and the steps
 * of drawing, dragging and closing a frame. No state is kept here between calls; the drag flag and
 * start point belong to the caller, who passes the same two to frameDrag for each pointer event. A
 * dialog's click runs through closeOnDialogButton into closeDialog, which reports to the parent
 * before it unlinks the dialog.
 */
#include "lumora/gui/GUIWidgetSupport.h"

#include "lumora/gui/CGUIButton.h"
#include "lumora/gui/CGUISkin.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/gui/GUIArithmetic.h"

namespace lumora
{
namespace gui
{
namespace detail
{

std::int32_t skinSize(const IGUIEnvironment* environment, EGUI_DEFAULT_SIZE size)
{
	if (IGUISkin* skin = skinOf(environment))
		return skin->getSize(size);
	return CGUISkin::getLookSize(EGST_WINDOWS_METALLIC, size);
}

bool setSkinIcon(IGUIButton* button, const IGUIEnvironment* environment, EGUI_DEFAULT_ICON icon)
{
	IGUISkin* skin = skinOf(environment);
	IGUISpriteBank* bank = skin != nullptr ? skin->getSpriteBank() : nullptr;
	if (bank == nullptr)
		return false;
	const std::int32_t sprite = static_cast<std::int32_t>(skin->getIcon(icon));
	const video::SColor colour = skin->getColor(EGDC_WINDOW_SYMBOL);
	// The bank goes in first: setSprite leaves a state without a sprite while the button has no
	// bank.
	button->setSpriteBank(bank);
	button->setSprite(EGBS_BUTTON_UP, sprite, colour);
	button->setSprite(EGBS_BUTTON_DOWN, sprite, colour);
	return true;
}

const wchar_t* skinText(const IGUIEnvironment* environment, EGUI_DEFAULT_TEXT text)
{
	if (IGUISkin* skin = skinOf(environment))
		return skin->getDefaultText(text);
	return CGUISkin::getStartingText(text);
}

IGUIButton* dialogButton(IGUIEnvironment* environment, IGUIElement* dialog, const core::rect<std::int32_t>& r,
						 const wchar_t* text)
{
	CGUIButton* button = new CGUIButton(environment, dialog, -1, r);
	button->setText(text);
	button->setSubElement(true);
	button->setAlignment(EGUIA_LOWERRIGHT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_UPPERLEFT);
	return button;
}

void closeDialog(IGUIElement* dialog, EGUI_EVENT_TYPE kind)
{
	// Held: leaving the parent may end the dialog while it reports.
	dialog->grab();
	if (IGUIElement* parent = dialog->getParent())
		parent->onEvent(makeGUIEvent(dialog, nullptr, kind));
	// Comes after the report, so that the parent's handler is called while the dialog is still its
	// child.
	dialog->remove();
	dialog->drop();
}

bool closeOnDialogButton(IGUIElement* dialog, const IGUIElement* caller, const IGUIElement* close,
						 const IGUIElement* cancel, const IGUIElement* ok, bool okAllowed)
{
	// A null caller would otherwise equal a button pointer passed as null and close the dialog.
	if (caller == nullptr)
		return false;
	if (caller == close || caller == cancel)
	{
		// The dialog may be gone after this call, so a caller that gets true must not touch it
		// unless it holds a reference.
		closeDialog(dialog, EGUI_EVENT_DIALOG_CANCELLED);
		return true;
	}
	if (caller == ok && okAllowed)
	{
		closeDialog(dialog, EGUI_EVENT_DIALOG_ACCEPTED);
		return true;
	}
	return false;
}

void drawDialogFrame(IGUIElement* dialog, const core::rect<std::int32_t>& absoluteRect,
					 const core::rect<std::int32_t>& clip, const core::stringw& caption)
{
	IGUISkin* skin = skinOf(dialog->getEnvironment());
	if (skin == nullptr)
		return;
	core::rect<std::int32_t> r =
		skin->draw3DWindowBackground(dialog, true, skin->getColor(EGDC_ACTIVE_BORDER), absoluteRect, &clip);
	if (caption.empty())
		return;
	r.UpperLeftCorner.X = addClamped(r.UpperLeftCorner.X, 2);
	// Keeps the caption off the close button: a right edge of 200 and a button width of 15 end the
	// text at 180.
	r.LowerRightCorner.X =
		clampToInt32(std::int64_t(r.LowerRightCorner.X) - 5 - skin->getSize(EGDS_WINDOW_BUTTON_WIDTH));
	if (IGUIFont* font = skin->getFont(WindowFont))
		font->draw(caption.c_str(), r, skin->getColor(EGDC_ACTIVE_CAPTION), false, true, &clip);
}

namespace
{
void dragStep(IGUIElement* element, core::position2d<std::int32_t>& dragStart, std::int32_t x, std::int32_t y)
{
	if (IGUIElement* parent = element->getParent())
	{
		// With a parent from 0 to 100, only 1 to 99 passes. Returning early leaves dragStart
		// alone, so a drag from 90 out to 120 and back to 80 moves the element by -10 in one step.
		// The 64-bit sums keep the border test right at the int limits.
		const core::rect<std::int32_t>& bounds = parent->getAbsolutePosition();
		if (std::int64_t(x) < std::int64_t(bounds.UpperLeftCorner.X) + 1 ||
			std::int64_t(y) < std::int64_t(bounds.UpperLeftCorner.Y) + 1 ||
			std::int64_t(x) > std::int64_t(bounds.LowerRightCorner.X) - 1 ||
			std::int64_t(y) > std::int64_t(bounds.LowerRightCorner.Y) - 1)
			return;
	}
	element->move(core::position2d<std::int32_t>(detail::clampToInt32(std::int64_t(x) - dragStart.X),
												 detail::clampToInt32(std::int64_t(y) - dragStart.Y)));
	dragStart = core::position2d<std::int32_t>(x, y);
}
} // namespace

EFrameDrag frameDrag(IGUIElement* element, const SEvent::SMouseInput& input, bool& dragging,
					 core::position2d<std::int32_t>& dragStart)
{
	switch (input.Event)
	{
	case EMIE_LMOUSE_PRESSED_DOWN:
		dragStart = core::position2d<std::int32_t>(input.X, input.Y);
		dragging = true;
		return EFrameDrag::Pressed;
	// Taken even when no drag was running.
	case EMIE_LMOUSE_LEFT_UP:
		dragging = false;
		return EFrameDrag::Taken;
	case EMIE_MOUSE_MOVED:
		if (!dragging)
			return EFrameDrag::Other;
		dragStep(element, dragStart, input.X, input.Y);
		return EFrameDrag::Taken;
	default:
		return EFrameDrag::Other;
	}
}

} // namespace detail
} // namespace gui
} // namespace lumora
