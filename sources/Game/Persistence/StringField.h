#ifndef GAME_PERSISTENCE_STRINGFIELD_H
#define GAME_PERSISTENCE_STRINGFIELD_H

#include <cstdint>
#include <limits>
#include <string>

#include "Game/Persistence/SaveField.h"

//! A text: int32 length n and n bytes, no terminator (12 + n bytes). A length that is negative, past
//! the bytes left or over the field's cap is refused before anything is allocated: the read stops
//! after the length, and the field's size (12 + the length read) then differs from what was read,
//! so the field counts as short.
class StringField : public SaveField
{
public:
	using SaveField::SaveField;
	void read(EndianStream& stream) override;
	//! Writes the text; the length becomes the text's.
	void write(EndianStream& stream) override;
	std::int32_t getSize() const override
	{
		return length > std::numeric_limits<std::int32_t>::max() - 12 ? std::numeric_limits<std::int32_t>::max()
																		: 12 + length;
	}

	//! The longest text a read accepts (-1: only the bytes left bound it).
	std::int32_t maxLength = -1;
	//! The length word as read (or as written); the text holds that many bytes only when it was read whole.
	std::int32_t length = 0;
	std::string text;
};

#endif
