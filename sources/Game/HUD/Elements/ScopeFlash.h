#ifndef GAME_HUD_ELEMENTS_SCOPEFLASH_H
#define GAME_HUD_ELEMENTS_SCOPEFLASH_H

#include <cstdint>

#include "Game/HUD/Elements/HudElement.h"

//! The camera weapon's scope overlay. After a shot it blacks out the whole screen for 250 ms
//! (the shutter); the widgets drawn after it stay on top.
class ScopeFlash : public HudElement
{
public:
	static constexpr int kFlashMs = 250;
	static constexpr std::uint32_t kFlashColour = 0xFF000000u;

	ScopeFlash(ASprite* sheet, int frame) : HudElement(sheet, frame, false) {}

	//! The shutter closes; a second flash while it is closed does not extend it.
	void startFlash() { flashing = true; }
	bool isFlashing() const { return flashing; }
	int getFlashTime() const { return flashTime; }

	void update(double frameMs) override;
	//! The black screen while flashing, then the overlay frame when shown.
	void draw() override;

private:
	bool flashing = false;
	int flashTime = 0;
};

#endif
