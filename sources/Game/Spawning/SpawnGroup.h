#ifndef GAME_SPAWNING_SPAWNGROUP_H
#define GAME_SPAWNING_SPAWNGROUP_H

#include <cstdint>
#include <string>
#include <vector>

#include "Game/Spawning/SpawnPoint.h"
#include "Game/Spawning/SpawnRecord.h"

struct SSpawnGroupRecord;

//! A spawn point with a box, two caps and a timer (object type 13): it owns the places it may
//! spawn at, gathered at level load from the spawn points in its box or from the navigation mesh.
class SpawnGroup : public SpawnPoint
{
public:
	//! Groups with no class of their own (kind 25 and unknown kinds) use this one.
	static constexpr int kDefaultClass = 0;

	SpawnGroup();
	~SpawnGroup() override;

	//! The point's values, then the box, the caps, the class by kind and the timer of 2000 ms.
	void initFromData(const SLevelObjectRecord& head, const SSpawnPointRecord& tail, const SSpawnGroupRecord& extra,
					  const char* file);
	//! Builds the records from the loading list's points or the navigation mesh, then the pointers.
	void collectRecords(const std::vector<SpawnPoint*>& loading);
	//! True when the point lies in the box (lower <= coordinate <= upper on every axis).
	bool contains(const lumora::core::vector3df& at) const;
	//! The class of a kind: 8 -> 0, 3 -> 1, 17 -> 2, 5 -> 3, 6 -> 5, 16 -> 6, -1 for any other.
	static int classOfKind(int kind);

	lumora::core::vector3df lower{-1.0f, -1.0f, -1.0f};
	lumora::core::vector3df upper{1.0f, 1.0f, 1.0f};
	std::int32_t spawnClass = kDefaultClass;
	std::vector<SpawnRecord*> candidates;
	std::string name;
	std::vector<SpawnRecord> records;
	std::vector<SpawnRecord*> recordPointers;
	std::int32_t dayCap = -1;
	std::int32_t nightCap = -1;
};

#endif
