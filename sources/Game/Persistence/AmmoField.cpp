/*
 * Codes three int32 values behind the base's tag and length: 8 + 12 = 20 bytes.
 */
#include "Game/Persistence/AmmoField.h"

#include "IO/DataStream/EndianStream.h"

void AmmoField::read(EndianStream& stream)
{
	SaveField::read(stream);
	type = stream.ReadInt32();
	reserved = stream.ReadInt32();
	count = stream.ReadInt32();
}

void AmmoField::write(EndianStream& stream)
{
	SaveField::write(stream);
	stream.WriteInt32(type);
	// A value read into reserved is not written back.
	stream.WriteInt32(0);
	stream.WriteInt32(count);
}
