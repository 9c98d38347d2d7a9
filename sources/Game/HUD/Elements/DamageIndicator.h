#ifndef GAME_HUD_ELEMENTS_DAMAGEINDICATOR_H
#define GAME_HUD_ELEMENTS_DAMAGEINDICATOR_H

#include "Game/HUD/Elements/HudElement.h"

//! The hit direction indicator; the stand-in draws nothing.
class DamageIndicator : public HudElement
{
public:
	DamageIndicator(ASprite* sheet, int firstFrame) : HudElement(sheet, firstFrame, true) {}
};

#endif
