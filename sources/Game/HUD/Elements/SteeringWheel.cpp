/*
 * Turns a sideways drag into a side and a strength, and shows the frame rotated to match. press
 * measures the travel since the touch landed, stores both values and posts them; release posts the
 * last stored pair. draw reads the same pair, so the picture follows what was last posted.
 */
#include "Game/HUD/Elements/SteeringWheel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Core/SpriteTransform.h"
#include "Data/ASprite/ASprite.h"

#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/Events/EventDispatcher.h"

SteeringWheel::SteeringWheel(ASprite* sheetIn, int frameIn) : HudElement(sheetIn, frameIn, true)
{
	SHudRect module;
	placeOf(sheet, frameIn, false, module);
	x = module.left;
	y = module.top;
	width = module.right - module.left;
	height = module.bottom - module.top;
	rect = {x - kTouchMargin, y - kTouchMargin, width + 2.0f * x, height + 2.0f * y};
}

void SteeringWheel::draw()
{
	if (!isVisible())
		return;
	if (!isPressed())
	{
		HudElement::draw();
		return;
	}
	// Turned about its module's centre; on screen a positive angle turns clockwise.
	const float theta = right != 0 ? magnitude : -magnitude;
	const float cx = x + static_cast<float>(static_cast<int>(width) / 2), cy = y + static_cast<float>(static_cast<int>(height) / 2);
	gSpriteTransform = spriteTurnAbout(theta, cx, cy);
	if (sheet != nullptr)
		sheet->paintFrame(frame, 0, 0, 0);
	WriteSpriteTransform();
}

void SteeringWheel::press(int touch)
{
	const TouchPoint* start = nullptr;
	const TouchPoint* current = nullptr;
	if (!heldTouch(touch, start, current))
		return;
	// A finger with no sideways travel, such as one that has just landed, posts nothing and does
	// not mark the wheel pressed.
	if (current->x == start->x)
		return;
	const int c = current->x - start->x;
	right = c > 0 ? 1 : 0;
	// 35 pixels to the left give right = 0 and 35 / 70 = 0.5, drawn as a turn of -0.5 radians; 70
	// pixels or more give 1.
	magnitude = std::min(static_cast<float>(std::abs(c)) / static_cast<float>(dragRange), 1.0f);
	if (EventDispatcher* dispatcher = EventDispatcher::getInstance())
		dispatcher->sendEvent(WheelEvent(right != 0, magnitude));
	setFlag(EF_PRESSED, true);
}

void SteeringWheel::release()
{
	if (isVisible() && isPressed())
		if (EventDispatcher* dispatcher = EventDispatcher::getInstance())
			dispatcher->sendEvent(WheelReleaseEvent(right != 0, magnitude));
	endPress();
}

void SteeringWheel::update(double)
{
	routeOwnTouch(false);
}
