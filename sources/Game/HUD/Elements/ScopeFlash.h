#ifndef GAME_HUD_ELEMENTS_SCOPEFLASH_H
#define GAME_HUD_ELEMENTS_SCOPEFLASH_H

#include "Game/HUD/Elements/HudElement.h"

//! The camera weapon's scope overlay; the stand-in draws nothing.
class ScopeFlash : public HudElement
{
public:
	ScopeFlash(ASprite* sheet, int frame) : HudElement(sheet, frame, false) {}
};

#endif
