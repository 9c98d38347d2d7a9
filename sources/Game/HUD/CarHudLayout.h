#ifndef GAME_HUD_CARHUDLAYOUT_H
#define GAME_HUD_CARHUDLAYOUT_H

#include "Game/HUD/HudLayout.h"

//! The layout while the player drives: one steering bit (joystick, wheel, slider or tilt), one
//! pedal set (A, B or C) and the read-outs; showing it with the tilt bit switches the
//! accelerometer on at 1/30 s.
class CarHudLayout : public HudLayout
{
public:
	CarHudLayout(CHudManager& owner, std::uint32_t mask, std::uint32_t secondMask);

	void show() override;
	void hide() override;
	bool isCarLayout() const override { return true; }

	//! Non-zero: shows the context-action icon with the value and sets bit 0x2000000; zero hides it.
	void setContextWidgetVisible(int value);
	//! The checkpoint-restart button 16 (second-mask bit 0x1), shown only while the layout is.
	void setWidget124Visible(bool on);
	//! While shown: the fire button of the current pedal set and its bit.
	void setVehicleFireButtonVisible(bool on);

	//! The accelerometer's interval while tilting steers (1/30 s).
	static constexpr float kTiltInterval = 1.0f / 30.0f;
};

#endif
