/*
 * Carries three floats through the stream's int32 calls by bit pattern, without rounding: 1.0f
 * travels as 0x3F800000, and x, y, z follow the header.
 */
#include "Game/Persistence/Vec3Field.h"

#include <bit>

#include "IO/DataStream/EndianStream.h"

void Vec3Field::read(EndianStream& stream)
{
	SaveField::read(stream);
	x = std::bit_cast<float>(stream.ReadInt32());
	y = std::bit_cast<float>(stream.ReadInt32());
	z = std::bit_cast<float>(stream.ReadInt32());
}

void Vec3Field::write(EndianStream& stream)
{
	SaveField::write(stream);
	stream.WriteInt32(std::bit_cast<std::int32_t>(x));
	stream.WriteInt32(std::bit_cast<std::int32_t>(y));
	stream.WriteInt32(std::bit_cast<std::int32_t>(z));
}
