#ifndef GAME_WEAPON_PROJECTILERECORD_H
#define GAME_WEAPON_PROJECTILERECORD_H

#include <cstdint>

class ObjectRecordReader;

//! Types 18 to 20 (rocket, grenade, molotov), after the level-object head: seven int32 values.
struct SProjectileRecord
{
	std::int32_t effectScale = 0;
	std::int32_t recordValue2 = 0;
	std::int32_t blastDamage = 0;
	//! World units.
	std::int32_t blastRadius = 0;
	//! World units: the radius of the flying body.
	std::int32_t collisionRadius = 0;
	std::int32_t graceTime = 0;
	//! Horizontal speed, physics units per second.
	std::int32_t speed = 0;

	bool read(ObjectRecordReader& reader);
};

#endif
