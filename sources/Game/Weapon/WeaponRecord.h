#ifndef GAME_WEAPON_WEAPONRECORD_H
#define GAME_WEAPON_WEAPONRECORD_H

#include <cstdint>
#include <string>

class ObjectRecordReader;

//! Type 7 (weapons), after the level-object head, in the record's order: int32 values, bools of one
//! byte and the muzzle flash's file name as an int32 length and its bytes.
struct SWeaponRecord
{
	std::int32_t ammoType = -1;
	std::int32_t attackAngle = 0;
	std::int32_t clipSize = 0;
	std::int32_t spreadAngle = 0;
	std::int32_t coverAnimSet = -1;
	std::int32_t damage = 0;
	std::int32_t recordValue7 = 0;
	std::int32_t projectileLifetime = 0;
	std::int32_t stanceAnimSet = -1;
	std::string muzzleFlashModel;
	bool fixedRate = false;
	bool dual = false;
	bool reserved = false;
	bool twoHanded = false;
	std::int32_t standardAnimSet = -1;
	std::int32_t pellets = 1;
	std::int32_t range = 0;
	std::int32_t fireRate = 1;
	std::int32_t throwInterval = 0;
	std::int32_t type = 1;

	//! False (with a log line from the reader) on a short record.
	bool read(ObjectRecordReader& reader);
};

#endif
