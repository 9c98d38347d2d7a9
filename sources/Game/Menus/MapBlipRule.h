#ifndef GAME_MENUS_MAPBLIPRULE_H
#define GAME_MENUS_MAPBLIPRULE_H

class LevelObject;

//! Which minimap blips the pause map shows: a vehicle nobody drives never, a wanted-only
//! collectible only while the police look for the player and it is charged, a service point
//! while it is active, fixed objects placed but not drawn, everything else always.
class MapBlipRule
{
public:
	enum E_BLIP_SHOW
	{
		E_BLIP_HIDDEN = 0,
		E_BLIP_PLACED,
		E_BLIP_DRAWN,
		E_BLIP_SHOW_COUNT
	};
	static const char* const kShowNames[E_BLIP_SHOW_COUNT];

	static constexpr int kServicePointCategory = 21;
	static constexpr int kFixedCategory = 22;
	static constexpr int kCollectibleCategory = 24;
	static constexpr int kWantedCollectibleState = 5;

	//! The rule for one object at the given wanted level.
	static E_BLIP_SHOW decide(const LevelObject& object, int wantedLevel);
};

#endif
