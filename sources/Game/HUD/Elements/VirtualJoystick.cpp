/*
 * Converts a finger's displacement into an angle, a strength and a knob offset. press computes
 * them from the held touch, posts the event for the current mode and stores the offset that draw
 * uses; release posts the last values and recentres the knob. Angles are in radians from straight
 * up: 0 is up, pi is down, right is negative and left is positive.
 */
#include "Game/HUD/Elements/VirtualJoystick.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/Events/EventDispatcher.h"

namespace virtualjoystick
{
constexpr int kHalfSquare = 70;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

void send(const GameEvent& event)
{
	if (EventDispatcher* dispatcher = EventDispatcher::getInstance())
		dispatcher->sendEvent(event);
}
} // namespace virtualjoystick


VirtualJoystick::VirtualJoystick(ASprite* sheetIn, int baseFrame, int knob)
	: HudElement(sheetIn, baseFrame, true), knobFrame(knob)
{
	SHudRect base, knobRect;
	placeOf(sheet, baseFrame, false, base);
	placeOf(sheet, knob, false, knobRect);
	const int bw = static_cast<int>(base.right - base.left);
	const int bh = static_cast<int>(base.bottom - base.top);
	const int kw = static_cast<int>(knobRect.right - knobRect.left);
	const int kh = static_cast<int>(knobRect.bottom - knobRect.top);
	x = base.left;
	y = base.top;
	const int centreX = static_cast<int>(base.left) + bw / 2;
	const int centreY = static_cast<int>(base.top) + bh / 2;
	rect = {static_cast<float>(centreX - virtualjoystick::kHalfSquare), static_cast<float>(centreY - virtualjoystick::kHalfSquare),
			static_cast<float>(centreX + virtualjoystick::kHalfSquare), static_cast<float>(centreY + virtualjoystick::kHalfSquare)};
	restX = knobRect.left + static_cast<float>(kw / 2);
	restY = knobRect.top + static_cast<float>(kh / 2);
	// press divides by the radius, so the frames must leave it above zero. A base 120 wide with a
	// knob 60 wide gives 30 + 60 - 30 = 60.
	radius = 30 + (bw >> 1) - (kw >> 1);
}

void VirtualJoystick::press(int touch)
{
	const TouchPoint* start = nullptr;
	const TouchPoint* current = nullptr;
	if (!heldTouch(touch, start, current))
		return;
	// Dividing by the scale makes the throw feel the same at any screen size. Screen y grows
	// downwards, so start minus current makes dy positive for an upward push.
	int dx = static_cast<int>(static_cast<float>(current->x - start->x) / getScaleX());
	int dy = static_cast<int>(static_cast<float>(start->y - current->y) / getScaleY());
	if (mode == EM_HORIZONTAL)
		dy = 0;
	else if (mode == EM_VERTICAL)
		dx = 0;
	right = dx > 0 ? 1 : 0;
	up = dy > 0 ? 1 : 0;
	if (dx == 0 && dy == 0)
		return;
	// On one axis the length is simply the absolute value, and the angle is one of four fixed
	// ones.
	if (dy == 0)
	{
		if (std::abs(dx) > radius)
		{
			dx = dx > 0 ? radius : -radius;
			magnitude = 1.0f;
		}
		else
			magnitude = static_cast<float>(std::abs(dx)) / static_cast<float>(radius);
		angle = dx > 0 ? -virtualjoystick::kHalfPi : virtualjoystick::kHalfPi;
	}
	else if (dx == 0)
	{
		if (std::abs(dy) > radius)
		{
			dy = dy > 0 ? radius : -radius;
			magnitude = 1.0f;
		}
		else
			magnitude = static_cast<float>(std::abs(dy)) / static_cast<float>(radius);
		angle = dy > 0 ? 0.0f : std::numbers::pi_v<float>;
	}
	else
	{
		const double length = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
		if (length > radius)
		{
			// Both parts shrink by the same factor, so the knob stops at the rim in the finger's
			// direction: with radius 50, (60, 80) has length 100 and becomes (30, 40) with
			// magnitude 1.
			dx = static_cast<int>(dx * (radius / length));
			dy = static_cast<int>(dy * (radius / length));
			magnitude = 1.0f;
		}
		else
			magnitude = static_cast<float>(length / radius);
		// Taking dx first measures from the vertical, and the minus sign makes right negative,
		// matching the single-axis cases: (30, 40) gives about -0.64.
		angle = static_cast<float>(-std::atan2(static_cast<double>(dx), static_cast<double>(dy)));
	}
	if (mode == EM_BOTH)
		virtualjoystick::send(StickEvent(angle, magnitude));
	else if (mode == EM_HORIZONTAL)
		virtualjoystick::send(AxisXEvent(right != 0, magnitude));
	else
		virtualjoystick::send(AxisYEvent(up != 0, magnitude));
	knobX = static_cast<float>(dx);
	// Flipped back to the screen's downward y for drawing.
	knobY = static_cast<float>(-dy);
	setFlag(EF_PRESSED, true);
}

void VirtualJoystick::release()
{
	if (isVisible() && isPressed())
	{
		// The release event repeats the last angle or side and magnitude; only reset clears the
		// angle and magnitude.
		if (mode == EM_BOTH)
			virtualjoystick::send(StickReleaseEvent(angle, magnitude));
		else if (mode == EM_HORIZONTAL)
			virtualjoystick::send(AxisXReleaseEvent(right != 0, magnitude));
		else
			virtualjoystick::send(AxisYReleaseEvent(up != 0, magnitude));
		knobX = knobY = 0.0f;
	}
	endPress();
}

void VirtualJoystick::reset()
{
	setFlag(EF_PRESSED, false);
	angle = magnitude = 0.0f;
	knobX = knobY = 0.0f;
}

void VirtualJoystick::update(double)
{
	routeOwnTouch(false);
}

void VirtualJoystick::draw()
{
	drawWithKnob(knobFrame, knobX, knobY);
}
