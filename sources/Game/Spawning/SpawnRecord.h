#ifndef GAME_SPAWNING_SPAWNRECORD_H
#define GAME_SPAWNING_SPAWNRECORD_H

#include <cstdint>

#include "lumora/core/quaternion.h"
#include "lumora/core/vector3d.h"

class SpawnPoint;

//! One place a spawn group may spawn at, built at level load from a spawn point or from the
//! navigation mesh.
struct SpawnRecord
{
	std::int16_t navA = 0;
	std::int16_t navB = 0;
	//! -1 for records made from spawn points.
	std::int16_t linkId = -1;
	lumora::core::vector3df position;
	lumora::core::quaternion rotation;
	//! The point it was made from; none for navigation-mesh places.
	SpawnPoint* source = nullptr;
	//! Car groups: the record whose navigation value B is this one's link id.
	SpawnRecord* next = nullptr;
};

#endif
