/*
 * Keeps two flags apart: Pressed marks a mouse or key press that is still pending, and Checked is
 * the lasting value. A press only sets Pressed; the matching release clears it and, when it
 * counts, calls flip, which changes Checked and tells the parent. Losing the focus or pressing
 * Escape cancels a pending press. draw shows both flags through the skin.
 */
#include "lumora/gui/CGUICheckBox.h"

#include "lumora/EKEY_CODE.h"
#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/IGUIEnvironment.h"
#include "lumora/gui/IGUIFont.h"
#include "lumora/gui/IGUISkin.h"
#include "lumora/io/IAttributes.h"
#include "lumora/os/Timer.h"

namespace lumora
{
namespace gui
{

CGUICheckBox::CGUICheckBox(bool checked, IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
						   const core::rect<std::int32_t>& rectangle)
	: IGUICheckBox(environment, parent, id, rectangle), Checked(checked)
{
	setTabStop(true);
	setTabOrder(-1);
}

bool CGUICheckBox::onEvent(const SEvent& event)
{
	if (!isEnabled())
		return IGUIElement::onEvent(event);

	if (event.EventType == EET_GUI_EVENT)
	{
		// Ends the pending press, so a release that arrives later no longer flips the box. Focus
		// events of other elements are left alone.
		if (event.GUIEvent.GUIEventType == EGUI_EVENT_FOCUS_LOST && event.GUIEvent.Caller == this)
			Pressed = false;
		return IGUIElement::onEvent(event);
	}

	if (event.EventType == EET_MOUSE_INPUT_EVENT)
	{
		if (event.MouseInput.Event == EMIE_LMOUSE_PRESSED_DOWN)
		{
			Pressed = true;
			CheckTime = os::Timer::getTime();
			if (Environment != nullptr)
				Environment->setFocus(this);
			return true;
		}
		if (event.MouseInput.Event == EMIE_LMOUSE_LEFT_UP)
		{
			// Read before removeFocus: a focus-lost event that reaches this method on the way
			// would clear Pressed, and the click would be lost.
			const bool wasPressed = Pressed;
			if (Environment != nullptr)
				Environment->removeFocus(this);
			Pressed = false;
			const core::position2d<std::int32_t> point(event.MouseInput.X, event.MouseInput.Y);
			// flip uses Parent without a check, so the test belongs here. A release outside has
			// already cleared Pressed and changes nothing more.
			if (wasPressed && Parent != nullptr && detail::containsInclusive(AbsoluteClippingRect, point))
				flip();
			return true;
		}
		return IGUIElement::onEvent(event);
	}

	if (event.EventType == EET_KEY_INPUT_EVENT)
	{
		const std::int32_t key = event.KeyInput.Key;
		const bool confirm = key == EKC_RETURN || key == EKC_SPACE;
		if (event.KeyInput.PressedDown && confirm)
		{
			// Repeated key-down events only set the flag again; the flip waits for the key to come
			// up.
			Pressed = true;
			return true;
		}
		if (event.KeyInput.PressedDown && key == EKC_ESCAPE && Pressed)
		{
			Pressed = false;
			return true;
		}
		if (!event.KeyInput.PressedDown && confirm && Pressed)
		{
			Pressed = false;
			if (Parent != nullptr)
				flip();
			return true;
		}
	}
	return IGUIElement::onEvent(event);
}

// Requires a parent, which both callers check. Checked changes first, so a handler that asks
// isChecked gets the new value. setChecked does not come through here and sends no event.
void CGUICheckBox::flip()
{
	Checked = !Checked;
	Parent->onEvent(makeGUIEvent(this, nullptr, EGUI_EVENT_CHECK_BOX_CHANGED));
}

void CGUICheckBox::draw()
{
	if (!IsVisible)
		return;
	IGUISkin* skin = Environment != nullptr ? Environment->getSkin() : nullptr;
	if (skin != nullptr)
	{
		const std::int32_t size = skin->getSize(EGDS_CHECK_BOX_WIDTH);
		const std::int64_t left = AbsoluteRect.UpperLeftCorner.X;
		// Centres the box in the height, in 64 bits against overflow. With top 10, bottom 40 and
		// size 20 the offset is (40 - 20 - 10) / 2 = 5, so the box runs from 15 to 35.
		const std::int64_t top = AbsoluteRect.UpperLeftCorner.Y +
								 ((std::int64_t(AbsoluteRect.LowerRightCorner.Y) - size) - AbsoluteRect.UpperLeftCorner.Y) / 2;
		const core::rect<std::int32_t> box(detail::clampToInt32(left), detail::clampToInt32(top),
										   detail::clampToInt32(left + size), detail::clampToInt32(top + size));
		// The face colour also shows while the box is held, which gives a sign of the press before
		// the value flips.
		skin->draw3DSunkenPane(this, skin->getColor(!Pressed && isEnabled() ? EGDC_ACTIVE_CAPTION : EGDC_3D_FACE),
							   false, true, box, &AbsoluteClippingRect);
		if (Checked)
		{
			const core::position2d<std::int32_t> centre(
				detail::clampToInt32((std::int64_t(box.UpperLeftCorner.X) + box.LowerRightCorner.X) / 2),
				detail::clampToInt32((std::int64_t(box.UpperLeftCorner.Y) + box.LowerRightCorner.Y) / 2));
			skin->drawIcon(this, EGDI_CHECK_BOX_CHECKED, centre, CheckTime, os::Timer::getTime(), false,
						   &AbsoluteClippingRect);
		}
		IGUIFont* font = skin->getFont(DefaultFont);
		if (!Text.empty() && font != nullptr)
		{
			core::rect<std::int32_t> area = AbsoluteRect;
			// Leaves 5 pixels between box and caption: with the left edge at 10 and size 20 the
			// text starts at 35.
			area.UpperLeftCorner.X = detail::clampToInt32(left + size + 5);
			// The caption keeps its colour when disabled; only the box turns grey.
			font->draw(Text.c_str(), area, skin->getColor(EGDC_BUTTON_TEXT), false, true, &AbsoluteClippingRect);
		}
	}
	IGUIElement::draw();
}

void CGUICheckBox::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	IGUICheckBox::serializeAttributes(out, options);
	out->addBool("Checked", Checked);
}

void CGUICheckBox::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	// Set directly and not through flip, so loading a value does not report a change to the
	// parent.
	Checked = in->getBool("Checked");
	IGUICheckBox::deserializeAttributes(in, options);
}

} // namespace gui
} // namespace lumora
