#ifndef GAME_HUD_ELEMENTS_WANTEDMETER_H
#define GAME_HUD_ELEMENTS_WANTEDMETER_H

#include "Game/HUD/Elements/HudElement.h"

//! The wanted level's stars; the stand-in draws nothing and keeps the level shown and the blink.
class WantedMeter : public HudElement
{
public:
	WantedMeter(ASprite* sheet, int firstAnimation) : HudElement(sheet, firstAnimation, true) {}

	void setShownLevel(int level) { shownLevel = level; }
	int getShownLevel() const { return shownLevel; }
	void setBlink(bool on) { blink = on; }
	bool getBlink() const { return blink; }

private:
	int shownLevel = 0;
	bool blink = false;
};

#endif
