#ifndef GAME_HUD_ELEMENTS_HUDGAUGE_H
#define GAME_HUD_ELEMENTS_HUDGAUGE_H

#include <cstdint>

#include "Game/HUD/Elements/HudElement.h"

//! A gauge of the HUD: a base frame, a fill frame shown through the sheet's clip rectangle (so
//! only part of it shows) and an optional icon frame, with blinking of the fill. Starts hidden and
//! fades after 6 s idle.
class HudGauge : public HudElement
{
public:
	HudGauge(ASprite* sheet, int baseFrame, int fillFrame, int iconFrame);

	//! Blinks the fill with a half period (ms) for a duration (ms, -1 without end), from now; a
	//! half period of 0 stops.
	void setBlinking(int halfPeriodMs, int durationMs);
	//! The blinking byte cleared (the layout's refresh).
	void clearBlinking() { blinking = false; }
	//! The blink's phase step; a blinking gauge never fades.
	void updateBlink(double frameMs);
	void update(double frameMs) override { updateBlink(frameMs); }
	//! The base frame, then unless in the off phase the fill through the clip, then the icon, all
	//! in the element's colours. The fade step runs once a frame.
	void draw() override;

	bool isBlinking() const { return blinking; }
	bool isOffPhase() const { return offPhase; }
	int getModuleWidth() const { return moduleWidth; }
	int getModuleHeight() const { return moduleHeight; }
	int getClipLeft() const { return clipLeft; }
	int getClipTop() const { return clipTop; }
	int getFillFrame() const { return fillFrame; }
	int getIconFrame() const { return iconFrame; }
	//! The idle fade restarted: idle time 0, alpha 255.
	void resetFade()
	{
		idleTime = 0;
		alpha = 255;
	}

protected:
	//! The base frame painted with the element's colours; false (nothing painted) while hidden.
	//! The colours stay set for the caller's further frames.
	bool drawBase();

	int moduleWidth = 0;
	int moduleHeight = 0;
	int clipLeft = 0;
	int clipTop = 0;
	int clipRight = -1;
	int clipBottom = -1;
	double blinkTime = 0.0;
	bool offPhase = false;
	bool blinking = false;
	int halfPeriod = 250;
	int blinkDuration = -1;
	std::uint32_t blinkStart = 0;
	int fillFrame = 0;
	int iconFrame = -1;
};

#endif
