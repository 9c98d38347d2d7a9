#ifndef GAME_HUD_HELICOPTERHUDLAYOUT_H
#define GAME_HUD_HELICOPTERHUDLAYOUT_H

#include "Game/HUD/CarHudLayout.h"

//! The layout while the player flies: the car layout's widgets without button 16, pedal set B with
//! the horizontal slider.
class HelicopterHudLayout : public CarHudLayout
{
public:
	using CarHudLayout::CarHudLayout;

	bool isCarLayout() const override { return false; }
	bool isHelicopterLayout() const override { return true; }
	//! While shown: fire B and bit 0x10000.
	void setHelicopterFireButtonVisible(bool on);
};

#endif
