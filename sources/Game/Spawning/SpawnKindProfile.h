#ifndef GAME_SPAWNING_SPAWNKINDPROFILE_H
#define GAME_SPAWNING_SPAWNKINDPROFILE_H

#include <cstdint>

//! How one spawn kind spawns: its default cap, its timer ranges and its distances. The six
//! profiles are static; a metatype index takes the one of the first point that names it.
struct SpawnKindProfile
{
	std::int32_t kind;
	std::int32_t defaultCap;
	std::int32_t firstTimerMin;
	std::int32_t firstTimerMax;
	std::int32_t secondTimerMin;
	std::int32_t secondTimerMax;
	std::int32_t minDistanceSquared;
	std::int32_t distanceA;
	std::int32_t maxDistanceSquared;
	std::int32_t distanceB;
	std::int32_t reserved[2];

	static constexpr int kCount = 6;
	//! The profiles in their fixed order: kinds 3, 5, 17, 25, 16, 8.
	static const SpawnKindProfile kProfiles[kCount];

	//! The profile a point of that kind takes: 6 shares 17's, a kind outside the table takes 8's.
	static const SpawnKindProfile* forPointKind(int kind);
	//! True for the kinds the table names (3, 5, 6, 8, 16, 17, 25).
	static bool isKnownKind(int kind);
	//! A timer drawn from the first range: minimum + draw modulo the range's width.
	int drawFirstTimer(std::int32_t draw) const;
};

#endif
