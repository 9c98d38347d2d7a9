/*
 * Reads the fields in the order the stream stores them, so moving a loop would shift what the
 * later fields get. Single results are ignored; the reader's failure state is asked once at the
 * end.
 */
#include "Game/Zones/EnvZoneRecord.h"

#include "Game/World/ObjectRecordReader.h"

bool SEnvZoneRecord::read(ObjectRecordReader& reader)
{
	for (std::int32_t& channel : bottom)
		reader.readInt32(channel);
	reader.readString(lightName);
	for (std::int32_t& channel : middle)
		reader.readInt32(channel);
	for (std::int32_t& value : maxCorner)
		reader.readInt32(value);
	for (std::int32_t& value : minCorner)
		reader.readInt32(value);
	reader.readString(daySound);
	reader.readString(nightSound);
	for (std::int32_t& channel : top)
		reader.readInt32(channel);
	return !reader.failed();
}
