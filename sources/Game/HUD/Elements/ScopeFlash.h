#ifndef GAME_HUD_ELEMENTS_SCOPEFLASH_H
#define GAME_HUD_ELEMENTS_SCOPEFLASH_H

#include <cstdint>

#include "Game/HUD/Elements/HudElement.h"

//! The camera weapon's scope overlay; the stand-in draws nothing.
class ScopeFlash : public HudElement
{
public:
	ScopeFlash(ASprite* sheet, int frame) : HudElement(sheet, frame, false) {}

	// The camera weapon's shutter (asked by the weapon): an opaque black screen for a moment.
	static constexpr std::uint32_t kShutterMs = 250;
	static constexpr std::uint32_t kShutterColour = 0xFF000000u;
	void startShutter(std::uint32_t nowMs)
	{
		shutterStart = nowMs;
		shutterStarted = true;
	}
	bool isShutterClosed(std::uint32_t nowMs) const { return shutterStarted && nowMs - shutterStart < kShutterMs; }

private:
	std::uint32_t shutterStart = 0;
	bool shutterStarted = false;
};

#endif
