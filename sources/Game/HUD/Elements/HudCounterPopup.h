#ifndef GAME_HUD_ELEMENTS_HUDCOUNTERPOPUP_H
#define GAME_HUD_ELEMENTS_HUDCOUNTERPOPUP_H

#include "Game/HUD/Elements/HudElement.h"

//! A money read-out that fades after a delay. The stand-in keeps its mode (1 earned, 2 spent) and
//! value and draws nothing.
class HudCounterPopup : public HudElement
{
public:
	HudCounterPopup(ASprite* sheet, int px, int py, int delayMs, int fadeMs, int minAlpha) : HudElement(sheet, 0, true)
	{
		x = static_cast<float>(px);
		y = static_cast<float>(py);
		fadeDelay = delayMs;
		fadeDuration = fadeMs;
		minimumAlpha = minAlpha;
	}
	void setAmount(int newMode, int newValue)
	{
		mode = newMode;
		value = newValue;
	}
	int getMode() const { return mode; }
	int getValue() const { return value; }

private:
	int mode = 0;
	int value = 0;
};

#endif
