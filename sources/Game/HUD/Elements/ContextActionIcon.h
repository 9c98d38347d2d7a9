#ifndef GAME_HUD_ELEMENTS_CONTEXTACTIONICON_H
#define GAME_HUD_ELEMENTS_CONTEXTACTIONICON_H

#include "Game/HUD/Elements/HudElement.h"

//! The icon of the action the player can take here, one of three looks; the stand-in keeps which.
class ContextActionIcon : public HudElement
{
public:
	ContextActionIcon(ASprite* sheet, int frame, int, int, int, int, int) : HudElement(sheet, frame, true) {}
	//! 0, 1 or 2: the first, second or third look.
	void selectIcon(int which) { icon = which; }
	int getIcon() const { return icon; }

private:
	int icon = 0;
};

#endif
