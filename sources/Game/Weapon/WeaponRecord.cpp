/*
 * Fills a weapon record from the reader; the order of the calls is the data's layout, so moving
 * one misreads the fields after it.
 */
#include "Game/Weapon/WeaponRecord.h"

#include "Game/World/ObjectRecordReader.h"

bool SWeaponRecord::read(ObjectRecordReader& reader)
{
	reader.readInt32(ammoType);
	reader.readInt32(attackAngle);
	reader.readInt32(clipSize);
	reader.readInt32(spreadAngle);
	reader.readInt32(coverAnimSet);
	reader.readInt32(damage);
	reader.readInt32(recordValue7);
	reader.readInt32(projectileLifetime);
	reader.readInt32(stanceAnimSet);
	reader.readString(muzzleFlashModel);
	reader.readBool(fixedRate);
	reader.readBool(dual);
	reader.readBool(reserved);
	reader.readBool(twoHanded);
	reader.readInt32(standardAnimSet);
	reader.readInt32(pellets);
	reader.readInt32(range);
	reader.readInt32(fireRate);
	reader.readInt32(throwInterval);
	reader.readInt32(type);
	// Failure is checked once, after all reads, so a false result can leave fields partly filled.
	return !reader.failed();
}
