#ifndef GAME_HUD_ELEMENTS_HEALTHGAUGE_H
#define GAME_HUD_ELEMENTS_HEALTHGAUGE_H

#include "Game/HUD/Elements/HudGauge.h"

//! The current player's health: the fill empties from its left edge, and it blinks without end
//! once the health is at 99 % of the maximum or less.
class HealthGauge : public HudGauge
{
public:
	HealthGauge(ASprite* sheet, int baseFrame, int fillFrame, int iconFrame) : HudGauge(sheet, baseFrame, fillFrame, iconFrame) {}

	void update(double frameMs) override;
};

#endif
