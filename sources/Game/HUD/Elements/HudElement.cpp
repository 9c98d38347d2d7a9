/*
 * Holds what HUD widgets share: visibility and press flags, the idle fade, drawing from a sprite
 * sheet and the link from touches to presses. Drawing first lets prepareDraw choose the colours,
 * then paints, then clears the sheet's static colour pointer. A press keeps the widget opaque, and
 * its end restarts the idle delay before the fade. Touch tests use the rectangle multiplied by a
 * screen scale common to all elements.
 */
#include "Game/HUD/Elements/HudElement.h"

#include "Core/Application.h"
#include "Data/ASprite/ASprite.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"
#include "lumora/IDevice.h"
#include "lumora/os/CTimer.h"
#include "lumora/os/Timer.h"

namespace hudelement
{
constexpr int kDimmedAlpha = 160;
constexpr int kAimLayoutAlpha = 200;
//! The highlight's bright phase: while this bit of the device time in ms is set.
constexpr std::uint32_t kHighlightPhaseBit = 0x100;
constexpr std::uint32_t kHighlightRgb = 0x33FFFF; // red 51, green 255, blue 255

//! White, or the highlight's colour, at the alpha.
lumora::video::SColor colour(std::uint32_t rgb, int alpha)
{
	return lumora::video::colorFromARGB((static_cast<std::uint32_t>(alpha & 0xFF) << 24) | rgb);
}

// Without a device timer the engine's static timer stands in, so callers get a time even before
// the device exists.
std::uint32_t deviceMs()
{
	const Application* app = Application::GetInstance();
	if (app != nullptr && app->GetDevice() != nullptr && app->GetDevice()->getTimer() != nullptr)
		return app->GetDevice()->getTimer()->getTime();
	return lumora::os::Timer::getTime();
}

bool aimLayoutShown()
{
	const CHudManager* hud = CHudManager::getInstance();
	return hud != nullptr && (hud->isTargetingLayoutCurrent() || hud->isCameraTargetingLayoutCurrent());
}
} // namespace hudelement

float HudElement::scaleX = 1.0f;
float HudElement::scaleY = 1.0f;

// The visible flag is not set here, so an element stays hidden until show().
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
	// Visibility is left as it is: a hidden element stays hidden after a reset.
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
	// Restarts the delay, so the element stays opaque for a while before it fades again.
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
	// Switching off works in any state; switching on needs a visible element or force.
	setFlag(EF_HIGHLIGHTED, on && (isVisible() || force));
}

// Takes the rectangle from the frame's first module only. An offset of (100, 40) with a 64 by 32
// module gives 100, 40, 164, 72. On failure the result is a default rectangle.
bool HudElement::placeOf(ASprite* sheet, int id, bool animation, SHudRect& out)
{
	out = SHudRect();
	if (sheet == nullptr)
		return false;
	const int frameId = animation ? sheet->getAFrameFrame(id, 0) : id;
	ASprite::SFrameModule fm;
	ASprite::SModule module;
	if (frameId < 0 || sheet->getFrameModuleCount(frameId) <= 0)
		return false;
	// In a nested entry the id names another frame, so it can't be looked up as a module.
	if (!sheet->getFrameModuleOf(frameId, 0, fm) || (fm.Flags & ASprite::kNestedFrameFlag) != 0 ||
		!sheet->getModule(fm.Id, module))
		return false;
	out = {static_cast<float>(fm.OffsetX), static_cast<float>(fm.OffsetY), static_cast<float>(fm.OffsetX + module.Width),
		   static_cast<float>(fm.OffsetY + module.Height)};
	return true;
}

// The cases are tested in order of rank: dimmed, highlighted, pressed or not fading, then the idle
// fade. The static colour pointer may end up on this element's own array, so the caller must clear
// it after painting.
void HudElement::prepareDraw()
{
	using namespace hudelement;
	if (flags & EF_DIMMED)
	{
		for (lumora::video::SColor& c : colours)
			c = colour(0xFFFFFF, kDimmedAlpha);
		ASprite::s_colors = colours;
		return;
	}
	if (flags & EF_HIGHLIGHTED)
	{
		// The bit flips every 256 ms, so bright and plain phases last equally long.
		const bool bright = (deviceMs() & kHighlightPhaseBit) != 0;
		alpha = bright ? 255 : (aimLayoutShown() ? kAimLayoutAlpha : minimumAlpha);
		for (lumora::video::SColor& c : colours)
			c = colour(bright ? kHighlightRgb : 0xFFFFFF, alpha);
		ASprite::s_colors = colours;
		return;
	}
	// No colours are set here; the frame paints plainly because each draw leaves the pointer null.
	if (isPressed() || !(flags & EF_AUTO_FADE))
	{
		alpha = 255;
		return;
	}
	const CHudManager* hud = CHudManager::getInstance();
	const double frameMs = hud != nullptr ? hud->getFrameTime() : 0.0;
	if (idleTime < fadeDelay)
	{
		idleTime += static_cast<int>(frameMs);
		alpha = 255;
		return;
	}
	// While aiming the fade stops at 200, but an element with a minimum of 0 may still vanish
	// completely.
	const int floor = minimumAlpha > 0 && aimLayoutShown() ? kAimLayoutAlpha : minimumAlpha;
	// No duration means a jump straight to the floor, which also avoids dividing by 0. Otherwise a
	// 16 ms frame with a duration of 1000 takes off 4, and max lifts an alpha that lies below a
	// raised floor.
	if (fadeDuration <= 0)
		alpha = floor;
	else
		alpha = std::max(floor, alpha - static_cast<int>(255.0f * static_cast<float>(frameMs) / static_cast<float>(fadeDuration)));
	for (lumora::video::SColor& c : colours)
		c = colour(0xFFFFFF, alpha);
	ASprite::s_colors = colours;
}

void HudElement::draw()
{
	if (!isVisible())
		return;
	prepareDraw();
	if (sheet != nullptr)
		sheet->paintFrame(frame, 0, 0, 0);
	ASprite::s_colors = nullptr;
}

void HudElement::drawWithKnob(int knobFrame, float knobX, float knobY)
{
	if (!isVisible())
		return;
	prepareDraw();
	if (sheet != nullptr)
	{
		sheet->paintFrame(frame, 0, 0, 0);
		sheet->paintFrame(knobFrame, static_cast<int>(knobX), static_cast<int>(knobY), 0);
	}
	ASprite::s_colors = nullptr;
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

std::uint32_t HudElement::deviceTime()
{
	return hudelement::deviceMs();
}

MultiTouchHandler* HudElement::touches()
{
	return MultiTouchHandler::GetInstance();
}

// The two pointers are meant for use only when this returns true.
bool HudElement::heldTouch(int touch, const TouchPoint*& start, const TouchPoint*& current) const
{
	MultiTouchHandler* handler = touches();
	if (!isVisible() || handler == nullptr)
		return false;
	current = handler->GetTouchPosition(touch);
	if (current == nullptr)
		return false;
	start = handler->GetTouchStartPosition(touch);
	// Without a recorded start the current point stands in, so the distance moved reads as 0.
	if (start == nullptr)
		start = current;
	return true;
}

// Elements whose touches the HUD routes itself are left out, so one touch isn't handled twice.
void HudElement::routeOwnTouch(bool setTouchedFlag)
{
	MultiTouchHandler* handler = touches();
	if (handler == nullptr || !isVisible() || routedByHud)
		return;
	const lumora::core::rect<float> r = getScaledRect();
	// press() is repeated on each call while such a touch is found; release() follows only if the
	// element is still pressed.
	const int touch = handler->FindTouchStartedInRect(r);
	if (touch >= 0)
		press(touch);
	else if (isPressed())
		release();
	if (setTouchedFlag)
		touched = handler->FindTouchInRect(r) != -1;
}
