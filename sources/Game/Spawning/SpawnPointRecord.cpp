/*
 * Reads spawn records field by field in stream order, testing for failure once at the end, so
 * false does not tell which field failed.
 */
#include "Game/Spawning/SpawnPointRecord.h"

#include "Game/World/ObjectRecordReader.h"

bool SSpawnPointRecord::read(ObjectRecordReader& reader)
{
	reader.readInt32(navA);
	reader.readInt32Array(metatypes);
	reader.readInt32(kind);
	reader.readInt32(navB);
	return !reader.failed();
}

bool SSpawnGroupRecord::read(ObjectRecordReader& reader)
{
	reader.readInt32(dayCap);
	reader.readInt32(nightCap);
	// All three upper values precede the lower ones; they are not interleaved.
	for (std::int32_t& value : upper)
		reader.readInt32(value);
	for (std::int32_t& value : lower)
		reader.readInt32(value);
	return !reader.failed();
}
