/*
 * Turns a held finger into a signed knob offset and a magnitude from 0 to 1, and sends them as X
 * or Y axis events. The constructor derives the travel limits from the sheet; update routes the
 * touch to press and release, and draw uses the offset they leave. Offsets and travels are in
 * design units, so touch pixels are divided by the screen scale first.
 */
#include "Game/HUD/Elements/HudSlider.h"

#include <cstdlib>

#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/Events/EventDispatcher.h"

namespace hudslider
{
void send(const GameEvent& event)
{
	if (EventDispatcher* dispatcher = EventDispatcher::getInstance())
		dispatcher->sendEvent(event);
}

// Clamps the value to the travel on its side and answers the magnitude.
float clampToTravel(int& value, int travel)
{
	// With a travel of 40, -50 becomes -40 and answers 1, while 10 stays and answers 0.25. A
	// non-zero value against a travel of 0 is clamped, so the division is not reached.
	const int length = std::abs(value);
	if (length > travel)
	{
		value = value < 0 ? -travel : travel;
		return 1.0f;
	}
	return static_cast<float>(length) / static_cast<float>(travel);
}
} // namespace hudslider


HudSlider::HudSlider(ASprite* sheetIn, int trackFrame, int knob, int orientationIn)
	: HudElement(sheetIn, trackFrame, true), orientation(orientationIn), relative(orientationIn == 0 ? 1 : 0),
	  knobFrame(knob)
{
	SHudRect track, k;
	placeOf(sheet, trackFrame, false, track);
	placeOf(sheet, knob, false, k);
	const int tx = static_cast<int>(track.left), ty = static_cast<int>(track.top);
	const int tw = static_cast<int>(track.right - track.left), th = static_cast<int>(track.bottom - track.top);
	const int kx = static_cast<int>(k.left), ky = static_cast<int>(k.top);
	const int kw = static_cast<int>(k.right - k.left), kh = static_cast<int>(k.bottom - k.top);
	x = track.left;
	y = track.top;
	restX = static_cast<float>(kx + kw / 2);
	restY = static_cast<float>(ky + kh / 2);
	if (orientation == 0)
	{
		// The gap across the track is also kept at both ends. A track at 10, 200 wide and 40 high,
		// with a knob at 95, 30 wide and 30 high, gives an inset of 5 and travels of 80 each way.
		const int inset = (th - kh) >> 1;
		lowTravel = kx - inset - tx;
		highTravel = tx + tw - inset - kx - kw;
		rect = {static_cast<float>(tx), static_cast<float>(ty - 20), static_cast<float>(tx + tw),
				static_cast<float>(ty + th + 20)};
	}
	else
	{
		const int inset = (tw - kw) >> 1;
		lowTravel = ky - inset - ty;
		highTravel = ty + th - inset - ky - kh;
		rect = {static_cast<float>(tx - 16), static_cast<float>(ty), static_cast<float>(tx + tw + 16),
				static_cast<float>(ty + th)};
	}
}

void HudSlider::press(int touch)
{
	const TouchPoint* start = nullptr;
	const TouchPoint* current = nullptr;
	if (!heldTouch(touch, start, current))
		return;
	int dx = 0, dy = 0;
	if (orientation == 0)
		dx = static_cast<int>(static_cast<float>(current->x - start->x) / getScaleX());
	else
		dy = static_cast<int>((static_cast<float>(current->y) - restY * getScaleY()) / getScaleY());
	if (dx == 0 && dy == 0)
		return;
	if (orientation == 0)
	{
		right = dx > 0 ? 1 : 0;
		magnitude = hudslider::clampToTravel(dx, dx < 0 ? lowTravel : highTravel);
		hudslider::send(AxisXEvent(right != 0, magnitude));
	}
	else
	{
		up = dy < 0 ? 1 : 0;
		magnitude = hudslider::clampToTravel(dy, dy < 0 ? lowTravel : highTravel);
		hudslider::send(AxisYEvent(up != 0, magnitude));
	}
	knobX = static_cast<float>(dx);
	knobY = static_cast<float>(dy);
	setFlag(EF_PRESSED, true);
}

void HudSlider::release()
{
	// The release event repeats the last direction and magnitude. It must go out before endPress,
	// which clears the pressed flag tested here.
	if (isVisible() && isPressed())
	{
		if (orientation != 0)
			hudslider::send(AxisYReleaseEvent(up != 0, magnitude));
		else
			hudslider::send(AxisXReleaseEvent(right != 0, magnitude));
		knobX = knobY = 0.0f;
	}
	endPress();
}

void HudSlider::reset()
{
	// Unlike release, this sends no axis event.
	setFlag(EF_PRESSED, false);
	magnitude = 0.0f;
	knobX = knobY = 0.0f;
}

void HudSlider::update(double)
{
	routeOwnTouch(false);
}

void HudSlider::draw()
{
	drawWithKnob(knobFrame, knobX, knobY);
}
