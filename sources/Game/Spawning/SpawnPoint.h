#ifndef GAME_SPAWNING_SPAWNPOINT_H
#define GAME_SPAWNING_SPAWNPOINT_H

#include <cstdint>

#include "lumora/core/quaternion.h"
#include "lumora/core/vector3d.h"

struct SLevelObjectRecord;
struct SSpawnPointRecord;

//! A place of the level where ambient life may appear (object type 12): a position and rotation,
//! navigation values, a kind and the metatype index whose list and profile it shares. The spawn
//! manager owns every point; the constructor registers it there.
class SpawnPoint
{
public:
	SpawnPoint();
	virtual ~SpawnPoint();
	SpawnPoint(const SpawnPoint&) = delete;
	SpawnPoint& operator=(const SpawnPoint&) = delete;

	//! Takes the head's position and rotation and the tail's values; the first point of a metatype
	//! index fills that index's list and profile. file names the level file in log lines.
	void initFromData(const SLevelObjectRecord& head, const SSpawnPointRecord& tail, const char* file);

	lumora::core::vector3df position;
	lumora::core::quaternion rotation;
	std::uint16_t navA = 0;
	std::uint16_t navB = 0;
	std::int16_t timer = 0;
	std::int32_t kind = 0;
	//! 255 for a name that matches no metatype.
	std::uint8_t listIndex = 255;

protected:
	//! A group's point part: registered as a group by the group's constructor.
	explicit SpawnPoint(bool registered);
};

#endif
