#ifndef GAME_HUD_ELEMENTS_MINIMAP_H
#define GAME_HUD_ELEMENTS_MINIMAP_H

#include "Game/HUD/Elements/TouchButton.h"

class LevelObject;

//! The HUD's map window, also the button with id 9 that opens the full map. The stand-in draws
//! nothing; it keeps the object it follows and records its blips.
class MiniMap : public TouchButton
{
public:
	MiniMap(ASprite* sheet, int frame, int arrowFrame, int shadowFrame, int northFrame);

	//! The map's own frame work; its touches come from the HUD's routing only.
	void update(double frameMs) override {}

	void addBlip(LevelObject* object);
	void removeBlip(LevelObject* object);
	//! The object the map centres on (the player's character).
	void setReferenceObject(LevelObject* object);
	LevelObject* getReferenceObject() const { return reference; }

private:
	LevelObject* reference = nullptr;
};

#endif
