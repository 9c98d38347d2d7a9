/*
 * Codes a single int32 behind the tag and length that SaveField handles.
 */
#include "Game/Persistence/IntField.h"

#include "IO/DataStream/EndianStream.h"

void IntField::read(EndianStream& stream)
{
	SaveField::read(stream);
	value = stream.ReadInt32();
}

void IntField::write(EndianStream& stream)
{
	SaveField::write(stream);
	stream.WriteInt32(value);
}
