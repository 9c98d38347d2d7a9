#ifndef GAME_PERSISTENCE_STRINGFIELD_H
#define GAME_PERSISTENCE_STRINGFIELD_H

#include <cstdint>
#include <string>

#include "Game/Persistence/SaveField.h"

//! A text: int32 length n and n bytes, no terminator (12 + n bytes). A length that is negative, past
//! the bytes left or over the field's cap is refused before anything is allocated: the read stops
//! after the length, so the field counts as short.
class StringField : public SaveField
{
public:
	using SaveField::SaveField;
	void read(EndianStream& stream) override;
	void write(EndianStream& stream) override;
	std::int32_t getSize() const override { return 12 + static_cast<std::int32_t>(text.size()); }

	//! The longest text a read accepts (-1: only the bytes left bound it).
	std::int32_t maxLength = -1;
	std::string text;
};

#endif
