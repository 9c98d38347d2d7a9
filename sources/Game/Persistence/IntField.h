/*
 * Declares the save field that carries a single int32.
 */
#ifndef GAME_PERSISTENCE_INTFIELD_H
#define GAME_PERSISTENCE_INTFIELD_H

#include <cstdint>

#include "Game/Persistence/SaveField.h"

//! A field of one int32 value (12 bytes).
class IntField : public SaveField
{
public:
	using SaveField::SaveField;
	void read(EndianStream& stream) override;
	void write(EndianStream& stream) override;
	// Must equal what read and write move, because FieldSerializer compares the two.
	std::int32_t getSize() const override { return 12; }

	std::int32_t value = 0;
};

#endif
