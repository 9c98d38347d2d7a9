/*
 * Codes the index and then the value behind the base's tag and length; both directions must keep
 * this order.
 */
#include "Game/Persistence/IndexedIntField.h"

#include "IO/DataStream/EndianStream.h"

void IndexedIntField::read(EndianStream& stream)
{
	SaveField::read(stream);
	index = stream.ReadInt32();
	value = stream.ReadInt32();
}

void IndexedIntField::write(EndianStream& stream)
{
	SaveField::write(stream);
	stream.WriteInt32(index);
	stream.WriteInt32(value);
}
