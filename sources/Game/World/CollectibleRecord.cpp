/*
 * Reads the five int32 fields in stream order, checking for failure once at the end.
 */
#include "Game/World/CollectibleRecord.h"

#include "Game/World/ObjectRecordReader.h"

bool SCollectibleRecord::read(ObjectRecordReader& reader)
{
	reader.readInt32(navGroup);
	reader.readInt32(navTriangle);
	reader.readInt32(kind);
	reader.readInt32(value);
	reader.readInt32(rechargeTime);
	return !reader.failed();
}
