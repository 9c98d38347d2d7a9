#ifndef GAME_WORLD_COLLECTIBLE_H
#define GAME_WORLD_COLLECTIBLE_H

#include "Game/World/LevelObject.h"
#include "lumora/core/vector3d.h"

//! Stands in for the pickups until they are built: a level object whose one-shot drop makes no
//! pickup yet.
class Collectible : public LevelObject
{
public:
	//! A one-shot pickup of the metatype at the position (scattered a little when asked), holding
	//! the value when it is not 0; the stand-in makes none and answers none (recorded).
	static Collectible* dropPickup(int metatype, const lumora::core::vector3df& position, int value, bool scatter);
};

#endif
