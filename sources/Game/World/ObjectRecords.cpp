/*
 * Fills the record structs field by field in stream order; a failed reader zeroes or empties what
 * follows, so one check at the end covers the whole record.
 */
#include "Game/World/ObjectRecords.h"

#include "Game/World/ObjectRecordReader.h"

bool SLevelObjectRecord::read(ObjectRecordReader& reader)
{
	reader.readInt32(type);
	reader.readString(name);
	reader.readInt32(flags);
	reader.readInt32(listKind);
	reader.readInt32(unused0);
	reader.readInt32(mapIcon);
	reader.readString(model);
	reader.readString(node);
	reader.readInt32(preloadCount);
	for (float* value : {&x, &y, &z, &rx, &ry, &rz})
		reader.readFloat(*value);
	reader.readInt32(unused1);
	return !reader.failed();
}

bool STriggerRecord::read(ObjectRecordReader& reader)
{
	// Five int32 and one bool byte take 21 bytes of the entry.
	for (std::int32_t& value : values)
		reader.readInt32(value);
	reader.readBool(option);
	return !reader.failed();
}

bool SPlacedRecord::read(ObjectRecordReader& reader)
{
	for (std::int32_t& value : values)
		reader.readInt32(value);
	return !reader.failed();
}

bool SPathRecord::read(ObjectRecordReader& reader)
{
	return reader.readInt32Array(values);
}
