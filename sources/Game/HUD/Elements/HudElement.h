#ifndef GAME_HUD_ELEMENTS_HUDELEMENT_H
#define GAME_HUD_ELEMENTS_HUDELEMENT_H

#include <cstdint>

#include "Core/IOverlay.h"
#include "Core/IUpdatable.h"
#include "Game/HUD/Elements/IHudTouchListener.h"
#include "lumora/core/SColor.h"
#include "lumora/core/rect.h"

class ASprite;
class MultiTouchHandler;
class TouchPoint;

//! A rectangle in the 480 x 320 design space.
struct SHudRect
{
	float left = 0.0f;
	float top = 0.0f;
	float right = 0.0f;
	float bottom = 0.0f;
};

//! The base of every HUD widget: a frame of the HUD sheet with a touch rectangle in design units,
//! the visible, pressed, auto-fade, highlighted and dimmed flags, and the idle fade's settings.
//! Drawn through its overlay side, updated through its update side, handed touches through its
//! touch side. Widgets start hidden.
class HudElement : public IOverlay, public IUpdatable, public IHudTouchListener
{
public:
	enum E_FLAG : std::uint32_t
	{
		EF_VISIBLE = 0x1,
		EF_PRESSED = 0x2,
		EF_AUTO_FADE = 0x4,
		EF_SPARE = 0x8,
		EF_HIGHLIGHTED = 0x10,
		EF_DIMMED = 0x20
	};

	HudElement(ASprite* sheet, int frame, bool autoFade);
	~HudElement() override = default;

	virtual void update(double frameMs) {}
	virtual void hide();
	//! The value is kept for the widgets that use it.
	virtual void show(int value = 0);
	virtual bool isVisible() const { return (flags & EF_VISIBLE) != 0; }
	virtual bool isHighlighted() const { return (flags & EF_HIGHLIGHTED) != 0; }
	virtual void getRect(float out[4]) const;
	//! Clears pressed without an event; the state word 0, opacity 255.
	virtual void reset();
	virtual void setSpareFlag(bool on);
	void press(int touch) override;
	void release() override;
	bool isPressed() const override { return (flags & EF_PRESSED) != 0; }
	virtual void setPressed(bool on);
	//! When visible: prepareDraw, the frame painted at (0, 0) unflipped, the sheet's colours cleared.
	virtual void draw();
	virtual int getDrawLayer() const { return 1; }

	//! Sets the alpha for this frame (dimmed, highlighted, idle fade) and points the sheet's colours
	//! at the element's four corners, except for a pressed or non-fading element, which draws opaque.
	void prepareDraw();
	//! Sets the highlight when on and the element is visible or forced; clears it otherwise.
	void setHighlighted(bool on, bool force);
	void setTouched(bool on) { touched = on; }
	void setDimmed(bool on) { setFlag(EF_DIMMED, on); }
	bool isTouched() const { return touched; }
	//! State word 0, opacity 255, idle time 0: the idle fade starts over.
	void restartFade()
	{
		state = 0;
		alpha = 255;
		idleTime = 0;
	}

	void setRect(const SHudRect& r) { rect = r; }
	const SHudRect& getDesignRect() const { return rect; }
	//! The rectangle in render-target pixels.
	lumora::core::rect<float> getScaledRect() const;
	std::uint32_t getFlags() const { return flags; }
	int getFrame() const { return frame; }
	int getShownValue() const { return shownValue; }
	int getAlpha() const { return alpha; }
	const lumora::video::SColor* getColours() const { return colours; }
	void setFade(int minimum, int delayMs, int durationMs)
	{
		minimumAlpha = minimum;
		fadeDelay = delayMs;
		fadeDuration = durationMs;
	}
	int getState() const { return state; }
	//! Set for the widgets the HUD manager routes: their own update then leaves touches alone, so a
	//! widget on both the routing vector and the update list is pressed once a frame.
	void setRoutedByHud(bool on) { routedByHud = on; }
	bool isRoutedByHud() const { return routedByHud; }

	// IOverlay and IUpdatable: the application's lists.
	void Render2D() override { draw(); }
	int GetLayer() const override { return getDrawLayer(); }
	void Update(double dtMs) override { update(dtMs); }

	//! Render-target size over 480 x 320, set by the HUD each frame.
	static void setScreenScale(float sx, float sy);
	static float getScaleX() { return scaleX; }
	static float getScaleY() { return scaleY; }
	//! The touch handler the widgets read, null without one.
	static MultiTouchHandler* touches();
	//! The device timer's milliseconds (the process timer without a device).
	static std::uint32_t deviceTime();
	//! The frame-module place of a frame (or of an animation's first frame): the first frame-module's
	//! position and its module's size, in design units; false (and an empty place) without a sheet
	//! or for an id the sheet lacks.
	static bool placeOf(ASprite* sheet, int id, bool animation, SHudRect& out);

protected:
	//! Sets or clears flag bits.
	void setFlag(std::uint32_t bit, bool on);
	//! The analogue controls' draw: when visible, prepareDraw, the element's frame at (0, 0) and the
	//! knob frame at the knob's offset, the colours cleared.
	void drawWithKnob(int knobFrame, float knobX, float knobY);
	//! The base release's bookkeeping: pressed cleared, idle time 0, alpha 255 (when visible).
	void endPress();
	//! The touch protocol of the buttons that route themselves: a touch that began inside presses,
	//! none releases, then touched follows the touches over the rectangle.
	void routeOwnTouch(bool setTouchedFlag);
	//! Where a press's touch is now and where it began (its current place when the start is gone);
	//! false while hidden or when the touch is not held.
	bool heldTouch(int touch, const TouchPoint*& start, const TouchPoint*& current) const;

	std::uint32_t flags = 0;
	SHudRect rect;
	float x = 0.0f;
	float y = 0.0f;
	bool touched = false;
	ASprite* sheet = nullptr;
	int frame = 0;
	int minimumAlpha = 100;
	int fadeDelay = 0;
	int fadeDuration = 0;
	int idleTime = 0;
	lumora::video::SColor colours[4] = {lumora::video::SColor(0xFFFFFFFFu), lumora::video::SColor(0xFFFFFFFFu),
										lumora::video::SColor(0xFFFFFFFFu), lumora::video::SColor(0xFFFFFFFFu)};
	int alpha = 255;
	// Beside the recorded fields: the value of the last show and the state word.
	int shownValue = 0;
	int state = 0;
	bool routedByHud = false;

private:
	static float scaleX;
	static float scaleY;
};

#endif
