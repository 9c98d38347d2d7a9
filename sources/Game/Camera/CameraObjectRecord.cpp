/*
 * Reads the record's tail in stream order; the unused values must be consumed to reach the look-at
 * point.
 */
#include "Game/Camera/CameraObjectRecord.h"

#include "Game/World/ObjectRecordReader.h"

bool SCameraObjectRecord::read(ObjectRecordReader& reader)
{
	reader.readBool(unusedFlag);
	for (float& value : unusedValues)
		reader.readFloat(value);
	for (std::int32_t& value : lookAt)
		reader.readInt32(value);
	return !reader.failed();
}
