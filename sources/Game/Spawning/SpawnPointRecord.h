#ifndef GAME_SPAWNING_SPAWNPOINTRECORD_H
#define GAME_SPAWNING_SPAWNPOINTRECORD_H

#include <cstdint>
#include <vector>

class ObjectRecordReader;

//! The tail of a spawn point's record (type 12), after the level-object head, in stream order.
struct SSpawnPointRecord
{
	std::int32_t navA = 0;
	//! The count and the values, the count checked against the bytes left.
	std::vector<std::int32_t> metatypes;
	std::int32_t kind = 0;
	std::int32_t navB = 0;

	bool read(ObjectRecordReader& reader);
};

//! What a spawn group's record (type 13) adds after the spawn point's tail.
struct SSpawnGroupRecord
{
	std::int32_t dayCap = -1;
	std::int32_t nightCap = -1;
	std::int32_t upper[3] = {1, 1, 1};
	std::int32_t lower[3] = {-1, -1, -1};

	bool read(ObjectRecordReader& reader);
};

#endif
