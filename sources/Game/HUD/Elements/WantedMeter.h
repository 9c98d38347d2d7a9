#ifndef GAME_HUD_ELEMENTS_WANTEDMETER_H
#define GAME_HUD_ELEMENTS_WANTEDMETER_H

#include "Game/HUD/Elements/HudElement.h"

//! The wanted level's stars; the stand-in draws nothing.
class WantedMeter : public HudElement
{
public:
	WantedMeter(ASprite* sheet, int firstAnimation) : HudElement(sheet, firstAnimation, true) {}
};

#endif
