/*
 * Handles the eight-byte header that comes before a field's payload, and turns a tag into readable
 * text for messages.
 */
#include "Game/Persistence/SaveField.h"

#include <cstdio>

#include "IO/DataStream/EndianStream.h"

void SaveField::read(EndianStream& stream)
{
	tag = stream.ReadInt32();
	payloadLength = stream.ReadInt32();
}

void SaveField::write(EndianStream& stream)
{
	stream.WriteInt32(tag);
	// getSize() is virtual, so a 20-byte Vec3Field writes 12 here; the payloadLength member takes
	// no part in writing.
	stream.WriteInt32(getSize() - 8);
}

const char* SaveField::tagName(std::int32_t tag, char* out)
{
	const auto bits = static_cast<std::uint32_t>(tag);
	char letters[4];
	bool printable = true;
	for (int i = 0; i < 4; ++i)
	{
		letters[i] = static_cast<char>(bits >> (24 - 8 * i) & 0xFF);
		printable = printable && letters[i] >= 'A' && letters[i] <= 'Z';
	}
	if (printable)
		std::snprintf(out, 12, "%c%c%c%c", letters[0], letters[1], letters[2], letters[3]);
	else
		std::snprintf(out, 12, "%d", static_cast<int>(tag));
	return out;
}
