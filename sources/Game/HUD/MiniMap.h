#ifndef GAME_HUD_MINIMAP_H
#define GAME_HUD_MINIMAP_H

class LevelObject;

//! Stands in for the HUD's minimap until the HUD is built: it counts nothing and draws nothing.
class MiniMap
{
public:
	void addBlip(LevelObject* object);
	void removeBlip(LevelObject* object);
	//! The object the map centres on (the player's character).
	void setReferenceObject(LevelObject* object);
	LevelObject* getReferenceObject() const { return reference; }

private:
	LevelObject* reference = nullptr;
};

#endif
