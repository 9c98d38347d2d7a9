#include "Game/Persistence/StringField.h"

#include "IO/DataStream/EndianStream.h"

void StringField::read(EndianStream& stream)
{
	SaveField::read(stream);
	text.clear();
	length = stream.ReadInt32();
	const std::int64_t left = stream.BytesLeft();
	if (length < 0 || (left >= 0 && length > left) || (maxLength >= 0 && length > maxLength))
	{
		// Nothing more is read: the field comes up short, and the file's reader names it.
		return;
	}
	text.resize(static_cast<std::size_t>(length));
	const int got = length > 0 ? stream.Read(text.data(), length) : 0;
	text.resize(static_cast<std::size_t>(got));
}

void StringField::write(EndianStream& stream)
{
	length = static_cast<std::int32_t>(text.size());
	SaveField::write(stream);
	stream.WriteInt32(length);
	if (!text.empty())
		stream.Write(text.data(), static_cast<int>(text.size()));
}
