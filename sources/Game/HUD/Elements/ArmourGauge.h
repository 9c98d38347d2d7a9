#ifndef GAME_HUD_ELEMENTS_ARMOURGAUGE_H
#define GAME_HUD_ELEMENTS_ARMOURGAUGE_H

#include "Game/HUD/Elements/HudGauge.h"

//! The current player's armour (0 to 200). Its visibility follows its own update (shown with
//! armour, hidden in the vehicle layout), so showing it does nothing.
class ArmourGauge : public HudGauge
{
public:
	ArmourGauge(ASprite* sheet, int baseFrame, int fillFrame, int iconFrame) : HudGauge(sheet, baseFrame, fillFrame, iconFrame) {}

	void update(double frameMs) override;
	void show(int) override {}
};

#endif
