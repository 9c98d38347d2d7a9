#ifndef GAME_HUD_ELEMENTS_HEALTHGAUGE_H
#define GAME_HUD_ELEMENTS_HEALTHGAUGE_H

#include "Game/HUD/Elements/HudElement.h"

//! The health gauge; the stand-in draws nothing.
class HealthGauge : public HudElement
{
public:
	HealthGauge(ASprite* sheet, int backFrame, int fillFrame, int iconFrame) : HudElement(sheet, backFrame, true) {}
};

#endif
