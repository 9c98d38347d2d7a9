#ifndef GAME_PERSISTENCE_INDEXEDINTFIELD_H
#define GAME_PERSISTENCE_INDEXEDINTFIELD_H

#include <cstdint>

#include "Game/Persistence/SaveField.h"

//! A field of an int32 index and an int32 value (16 bytes).
class IndexedIntField : public SaveField
{
public:
	using SaveField::SaveField;
	void read(EndianStream& stream) override;
	void write(EndianStream& stream) override;
	std::int32_t getSize() const override { return 16; }

	std::int32_t index = 0;
	std::int32_t value = 0;
};

#endif
