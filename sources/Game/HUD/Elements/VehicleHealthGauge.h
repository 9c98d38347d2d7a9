#ifndef GAME_HUD_ELEMENTS_VEHICLEHEALTHGAUGE_H
#define GAME_HUD_ELEMENTS_VEHICLEHEALTHGAUGE_H

#include "Game/HUD/Elements/HudElement.h"

//! The vehicle's health gauge; the stand-in draws nothing.
class VehicleHealthGauge : public HudElement
{
public:
	VehicleHealthGauge(ASprite* sheet, int backFrame, int fillFrame, int iconFrame) : HudElement(sheet, backFrame, true)
	{
	}
};

#endif
