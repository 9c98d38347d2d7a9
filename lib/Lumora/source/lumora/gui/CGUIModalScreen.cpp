/*
 * Puts a layer over a parent that keeps input and focus within the layer's children. onEvent sorts
 * what arrives: focus changes are checked with isScreenOrInside, and much of the rest goes to the
 * parent but is reported as handled whatever the parent answers. Refused focus changes and left
 * presses store a time in MouseDownTime, from which draw works out the blinking.
 */
#include "lumora/gui/CGUIModalScreen.h"

#include <algorithm>

#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/IGUIEnvironment.h"
#include "lumora/gui/IGUISkin.h"
#include "lumora/os/Timer.h"

namespace lumora
{
namespace gui
{
namespace
{
constexpr std::uint32_t kBlinkLength = 300;
constexpr std::uint32_t kBlinkStep = 70;

// In the parent's own coordinates: a parent from 100 to 500 gives 0 to 400.
core::rect<std::int32_t> coverOf(const IGUIElement* parent)
{
	if (parent == nullptr)
		return core::rect<std::int32_t>(0, 0, 0, 0);
	const core::rect<std::int32_t>& r = parent->getAbsolutePosition();
	return core::rect<std::int32_t>(0, 0, detail::clampToInt32(detail::width64(r)), detail::clampToInt32(detail::height64(r)));
}
} // namespace

CGUIModalScreen::CGUIModalScreen(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id)
	: IGUIElement(EGUIET_MODAL_SCREEN, environment, parent, id, coverOf(parent))
{
	setAlignment(EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT, EGUIA_UPPERLEFT, EGUIA_LOWERRIGHT);
	setTabGroup(true);
}

bool CGUIModalScreen::isScreenOrInside(IGUIElement* element) const
{
	return element == this || isMyChild(element);
}

bool CGUIModalScreen::passToParent(const SEvent& event) { return Parent != nullptr ? Parent->onEvent(event) : false; }

bool CGUIModalScreen::onEvent(const SEvent& event)
{
	if (event.EventType != EET_GUI_EVENT)
	{
		if (event.EventType == EET_MOUSE_INPUT_EVENT && event.MouseInput.Event == EMIE_LMOUSE_PRESSED_DOWN)
			MouseDownTime = os::Timer::getTime();
		passToParent(event);
		return true;
	}

	switch (event.GUIEvent.GUIEventType)
	{
	case EGUI_EVENT_FOCUS_LOST:
		if (isScreenOrInside(event.GUIEvent.Element))
			return passToParent(event);
		// The focus would leave the dialog: refuse, and blink.
		MouseDownTime = os::Timer::getTime();
		return true;
	case EGUI_EVENT_FOCUSED:
		// Focus that has landed outside is pulled back to the screen.
		if (!isScreenOrInside(event.GUIEvent.Caller) && Environment != nullptr)
			Environment->setFocus(this);
		return false;
	// Here the parent's own answer goes back to the sender, unlike in the default case.
	case EGUI_EVENT_ELEMENT_CLOSED:
		return passToParent(event);
	default:
		passToParent(event);
		return true;
	}
}

void CGUIModalScreen::updateAbsolutePosition()
{
	// The cover is already the parent's new size: its edges must not follow the size change again.
	if (Parent != nullptr)
	{
		DesiredRect = coverOf(Parent);
		// If the parent grows from 400 to 500, the cover is 500 already; measured against the old
		// rectangle, its right edge would move by another 100.
		LastParentRect = Parent->getAbsolutePosition();
	}
	IGUIElement::updateAbsolutePosition();
}

void CGUIModalScreen::addChild(IGUIElement* child)
{
	// The child has to be inside before it gets the focus, or onEvent would take it for an
	// outsider and pull the focus back.
	IGUIElement::addChild(child);
	if (Environment != nullptr)
		Environment->setFocus(child);
}

void CGUIModalScreen::removeChild(IGUIElement* child)
{
	// Looked up before the removal, so that a call with a stranger does not end a screen that is
	// still empty.
	const bool wasChild = std::find(Children.begin(), Children.end(), child) != Children.end();
	IGUIElement::removeChild(child);
	// Leaving the parent may destroy the screen: nothing is touched after it.
	if (wasChild && Children.empty())
		remove();
}

void CGUIModalScreen::draw()
{
	IGUISkin* skin = Environment != nullptr ? Environment->getSkin() : nullptr;
	if (skin == nullptr)
		return;
	const std::uint32_t now = os::Timer::getTime();
	// Odd steps of the clock are lit: after a press at 1000 the outline shows from 1050 to 1119
	// and from 1190 to 1259. The unsigned difference also holds when the clock wraps.
	if (now - MouseDownTime < kBlinkLength && ((now / kBlinkStep) & 1) != 0)
	{
		for (IGUIElement* child : Children)
			if (child->isVisible())
				skin->draw2DRectangle(this, skin->getColor(EGDC_3D_HIGH_LIGHT),
									  detail::shiftedRect(child->getAbsolutePosition(), -1, -1, 1, 1),
									  &AbsoluteClippingRect);
	}
	IGUIElement::draw();
}

} // namespace gui
} // namespace lumora
