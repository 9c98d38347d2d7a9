#ifndef GAME_HUD_ELEMENTS_RADIO_H
#define GAME_HUD_ELEMENTS_RADIO_H

#include "Game/HUD/Elements/HudElement.h"

//! The radio station read-out, changed by a sideways swipe; disabled (bit 0 of its flags) while the
//! radio toggle is off. The stand-in changes no station and draws nothing.
class Radio : public HudElement
{
public:
	Radio(ASprite* sheet, int frame, int, int, int, int, int);
	void setDisabledFlags(std::uint32_t value) { disabled = value; }
	std::uint32_t getDisabledFlags() const { return disabled; }

private:
	std::uint32_t disabled = 0;
};

#endif
