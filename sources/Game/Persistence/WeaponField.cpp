/*
 * Moves a weapon slot between its members and the stream, after the header and in the same order
 * both ways.
 */
#include "Game/Persistence/WeaponField.h"

#include "IO/DataStream/EndianStream.h"

void WeaponField::read(EndianStream& stream)
{
	SaveField::read(stream);
	slot = stream.ReadInt32();
	clipSize = stream.ReadInt32();
	rounds = stream.ReadInt32();
	reserved = stream.ReadInt32();
	locked = static_cast<std::uint8_t>(stream.ReadInt8());
}

void WeaponField::write(EndianStream& stream)
{
	SaveField::write(stream);
	stream.WriteInt32(slot);
	stream.WriteInt32(clipSize);
	stream.WriteInt32(rounds);
	// The reserved word that was read is not written back.
	stream.WriteInt32(0);
	stream.WriteInt8(static_cast<std::int8_t>(locked));
}
