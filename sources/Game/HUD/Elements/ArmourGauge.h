#ifndef GAME_HUD_ELEMENTS_ARMOURGAUGE_H
#define GAME_HUD_ELEMENTS_ARMOURGAUGE_H

#include "Game/HUD/Elements/HudElement.h"

//! The armour gauge. Its visibility follows its own update, so showing it does nothing; the
//! stand-in draws nothing.
class ArmourGauge : public HudElement
{
public:
	ArmourGauge(ASprite* sheet, int backFrame, int fillFrame, int iconFrame) : HudElement(sheet, backFrame, true) {}
	void show(int) override {}
};

#endif
