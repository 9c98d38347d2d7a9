#ifndef GAME_PERSISTENCE_AMMOFIELD_H
#define GAME_PERSISTENCE_AMMOFIELD_H

#include <cstdint>

#include "Game/Persistence/SaveField.h"

//! An ammunition counter: type, a reserved 0 and the count (20 bytes).
class AmmoField : public SaveField
{
public:
	using SaveField::SaveField;
	void read(EndianStream& stream) override;
	void write(EndianStream& stream) override;
	std::int32_t getSize() const override { return 20; }

	std::int32_t type = 0;
	std::int32_t reserved = 0;
	std::int32_t count = 0;
};

#endif
