#ifndef GAME_WORLD_COLLECTIBLERECORD_H
#define GAME_WORLD_COLLECTIBLERECORD_H

#include <cstdint>

class ObjectRecordReader;

//! Type 24 (collectibles), after the level-object head: navigation group and triangle, kind, value
//! and recharge time in ms, int32 each.
struct SCollectibleRecord
{
	std::int32_t navGroup = 0;
	std::int32_t navTriangle = 0;
	std::int32_t kind = -1;
	std::int32_t value = 0;
	std::int32_t rechargeTime = 0;

	bool read(ObjectRecordReader& reader);
};

#endif
