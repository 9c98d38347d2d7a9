/*
 * Turns a horizontal drag on the wheel into an event with side and strength, and the release into
 * a closing event with the last values sent. Vertical movement plays no part.
 */
#include "Game/HUD/Elements/SteeringWheel.h"

#include <algorithm>
#include <cstdlib>

#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/Kestrane/EventDispatcher.h"
#include "standin/HudPlaces.h"

SteeringWheel::SteeringWheel(ASprite* sheetIn, int frameIn) : HudElement(sheetIn, frameIn, true)
{
	// Without the sheet's module the place table gives the touch area itself.
	hudplaces::placeOf(frameIn, false, rect);
	x = rect.left;
	y = rect.top;
}

void SteeringWheel::press(int touch)
{
	const TouchPoint* start = nullptr;
	const TouchPoint* current = nullptr;
	if (!heldTouch(touch, start, current))
		return;
	// Without sideways movement no event goes out, and the last side and strength stay.
	if (current->x == start->x)
		return;
	const int c = current->x - start->x;
	right = c > 0 ? 1 : 0;
	// The strength is capped at 1. If dragRange were 80, a drag of -40 would give left at 0.5 and
	// one of 200 right at 1.
	magnitude = std::min(static_cast<float>(std::abs(c)) / static_cast<float>(dragRange), 1.0f);
	if (EventDispatcher* dispatcher = EventDispatcher::getInstance())
		dispatcher->sendEvent(WheelEvent(right != 0, magnitude));
	setFlag(EF_PRESSED, true);
}

void SteeringWheel::release()
{
	// Only a visible, pressed wheel reports the release, but endPress runs either way.
	if (isVisible() && isPressed())
		if (EventDispatcher* dispatcher = EventDispatcher::getInstance())
			dispatcher->sendEvent(WheelReleaseEvent(right != 0, magnitude));
	endPress();
}

void SteeringWheel::update(double)
{
	routeOwnTouch(false);
}
