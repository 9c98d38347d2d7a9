#ifndef GAME_HUD_ELEMENTS_CHARGEGAUGE_H
#define GAME_HUD_ELEMENTS_CHARGEGAUGE_H

#include "Game/HUD/Elements/HudGauge.h"

//! The charge of a weapon held before it is thrown (types 12 and 13): the fill rises from the
//! bottom over the weapon's charge time. Its visibility follows its own update, so showing it
//! does nothing.
class ChargeGauge : public HudGauge
{
public:
	ChargeGauge(ASprite* sheet, int baseFrame, int fillFrame);

	void update(double frameMs) override;
	void show(int) override {}
};

#endif
