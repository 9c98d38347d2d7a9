#ifndef GAME_HUD_ELEMENTS_CHARGEGAUGE_H
#define GAME_HUD_ELEMENTS_CHARGEGAUGE_H

#include "Game/HUD/Elements/HudElement.h"

//! The throw-charge gauge. Its visibility follows its own update, so showing it does nothing; the
//! stand-in draws nothing.
class ChargeGauge : public HudElement
{
public:
	ChargeGauge(ASprite* sheet, int backFrame, int fillFrame) : HudElement(sheet, backFrame, true) {}
	void show(int) override {}
};

#endif
