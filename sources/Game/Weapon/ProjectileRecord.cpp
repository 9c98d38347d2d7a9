/*
 * Fills the record with seven int32 reads in table order, and asks the reader about failure once,
 * after them.
 */
#include "Game/Weapon/ProjectileRecord.h"

#include "Game/World/ObjectRecordReader.h"

bool SProjectileRecord::read(ObjectRecordReader& reader)
{
	std::int32_t* const fields[] = {&effectScale, &recordValue2, &blastDamage, &blastRadius,
									&collisionRadius, &graceTime, &speed};
	for (std::int32_t* field : fields)
		reader.readInt32(*field);
	return !reader.failed();
}
