#ifndef GAME_HUD_TARGETINGHUDLAYOUT_H
#define GAME_HUD_TARGETINGHUDLAYOUT_H

#include "Game/HUD/HudLayout.h"

//! The two aiming layouts: the aim overlay, or for the camera weapon the scope overlay, with the
//! leave-targeting and targeting fire buttons. Switching to them keeps the joystick's mode.
class TargetingHudLayout : public HudLayout
{
public:
	//! scope: the camera weapon's layout (bit 0x80000000 and the scope overlay).
	TargetingHudLayout(CHudManager& owner, std::uint32_t mask, std::uint32_t secondMask, bool scope);

	void show() override;
	void hide() override;
	bool isCameraTargeting() const { return scope; }

private:
	bool scope;
};

#endif
