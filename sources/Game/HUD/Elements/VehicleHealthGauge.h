#ifndef GAME_HUD_ELEMENTS_VEHICLEHEALTHGAUGE_H
#define GAME_HUD_ELEMENTS_VEHICLEHEALTHGAUGE_H

#include "Game/HUD/Elements/HudGauge.h"

//! The health of the vehicle the current player sits in; blinks without end below 30 %. Drawn
//! only while the player is seated in a vehicle.
class VehicleHealthGauge : public HudGauge
{
public:
	VehicleHealthGauge(ASprite* sheet, int baseFrame, int fillFrame, int iconFrame)
		: HudGauge(sheet, baseFrame, fillFrame, iconFrame)
	{
	}

	void update(double frameMs) override;
	void draw() override;
};

#endif
