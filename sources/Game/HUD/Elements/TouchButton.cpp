/*
 * Turns touches on a rectangle into button events carrying the button's id. The pressed flag links
 * the calls: press sets it, and release posts only if it was set.
 */
#include "Game/HUD/Elements/TouchButton.h"

#include "Game/Events/EventDispatcher.h"

TouchButton::TouchButton(ASprite* sheetIn, int frameIn, int idIn, bool autoFade)
	: TouchButton(sheetIn, frameIn, idIn, autoFade, false)
{
}

TouchButton::TouchButton(ASprite* sheetIn, int frameIn, int idIn, bool autoFade, bool animation)
	: HudElement(sheetIn, frameIn, autoFade), id(idIn)
{
	placeOf(sheet, frameIn, animation, rect);
	x = rect.left;
	y = rect.top;
}

void TouchButton::post(int kind, int buttonId) const
{
	if (EventDispatcher* dispatcher = EventDispatcher::getInstance())
		dispatcher->sendEvent(ButtonEvent(kind, buttonId));
}

void TouchButton::press(int)
{
	if (!isVisible())
		return;
	// The flag is read before it is set below; the other way round, the first press would already
	// post as held.
	post(isPressed() ? BUTTON_HELD : BUTTON_PRESSED, id);
	setFlag(EF_PRESSED, true);
}

void TouchButton::release()
{
	// The event is chosen before endPress, while the pressed state of this touch still stands.
	if (isVisible() && isPressed())
		post(touched ? BUTTON_RELEASED : BUTTON_CANCELLED, id);
	endPress();
}

void TouchButton::update(double)
{
	routeOwnTouch(true);
}
