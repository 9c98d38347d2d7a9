/*
 * Keeps the state that HUD elements share: flag bits, a rectangle in design units, a touched mark
 * and an alpha. Touches are tested against the rectangle multiplied by two static scales, so one
 * setScreenScale call moves the touch areas of all elements. routeOwnTouch turns the state of the
 * touch handler into press and release calls, and a hidden element takes neither.
 */
#include "Game/HUD/Elements/HudElement.h"

#include "Game/ControlHandlers/MultiTouchHandler.h"

float HudElement::scaleX = 1.0f;
float HudElement::scaleY = 1.0f;

HudElement::HudElement(ASprite* sheetIn, int frameIn, bool autoFade)
	: flags(autoFade ? EF_AUTO_FADE : EF_SPARE), sheet(sheetIn), frame(frameIn)
{
}

void HudElement::setFlag(std::uint32_t bit, bool on)
{
	flags = on ? (flags | bit) : (flags & ~bit);
}

void HudElement::hide()
{
	// Pressed is cleared together with visible, because endPress returns early on a hidden element
	// and could not clear it later.
	setFlag(EF_VISIBLE | EF_PRESSED, false);
	touched = false;
}

void HudElement::show(int value)
{
	shownValue = value;
	setFlag(EF_VISIBLE, true);
}

void HudElement::getRect(float out[4]) const
{
	out[0] = rect.left;
	out[1] = rect.top;
	out[2] = rect.right;
	out[3] = rect.bottom;
}

void HudElement::reset()
{
	setFlag(EF_PRESSED, false);
	state = 0;
	alpha = 255;
}

void HudElement::setSpareFlag(bool on)
{
	setFlag(EF_SPARE, on);
}

void HudElement::press(int)
{
	if (isVisible())
		setFlag(EF_PRESSED, true);
}

void HudElement::endPress()
{
	if (!isVisible())
		return;
	setFlag(EF_PRESSED, false);
	idleTime = 0;
	alpha = 255;
}

void HudElement::release()
{
	endPress();
}

void HudElement::setPressed(bool on)
{
	setFlag(EF_PRESSED, on);
}

void HudElement::setHighlighted(bool on, bool force)
{
	setFlag(EF_HIGHLIGHTED, on && (isVisible() || force));
}

void HudElement::setBlinking(int halfPeriodMs, int durationMs)
{
	state = 0;
	alpha = 255;
	// Each value is kept only if the other is positive, so (200, 0) and (0, 900) both store 0 and
	// 0.
	blinkHalfPeriod = durationMs > 0 ? halfPeriodMs : 0;
	blinkDuration = halfPeriodMs > 0 ? durationMs : 0;
}

lumora::core::rect<float> HudElement::getScaledRect() const
{
	return lumora::core::rect<float>(rect.left * scaleX, rect.top * scaleY, rect.right * scaleX, rect.bottom * scaleY);
}

void HudElement::setScreenScale(float sx, float sy)
{
	scaleX = sx;
	scaleY = sy;
}

MultiTouchHandler* HudElement::touches()
{
	return MultiTouchHandler::GetInstance();
}

bool HudElement::heldTouch(int touch, const TouchPoint*& start, const TouchPoint*& current) const
{
	MultiTouchHandler* handler = touches();
	if (!isVisible() || handler == nullptr)
		return false;
	current = handler->GetTouchPosition(touch);
	if (current == nullptr)
		return false;
	start = handler->GetTouchStartPosition(touch);
	// Without a known start the touch counts as started where it is now, so a drag begins with no
	// distance.
	if (start == nullptr)
		start = current;
	return true;
}

void HudElement::routeOwnTouch(bool setTouchedFlag)
{
	MultiTouchHandler* handler = touches();
	if (handler == nullptr || !isVisible())
		return;
	const lumora::core::rect<float> r = getScaledRect();
	const int touch = handler->FindTouchStartedInRect(r);
	// press is repeated on each call while such a touch lasts; release follows once, on the first
	// call that finds none.
	if (touch >= 0)
		press(touch);
	else if (isPressed())
		release();
	if (setTouchedFlag)
		touched = handler->FindTouchInRect(r) != -1;
}
