#ifndef GAME_PERSISTENCE_WEAPONFIELD_H
#define GAME_PERSISTENCE_WEAPONFIELD_H

#include <cstdint>

#include "Game/Persistence/SaveField.h"

//! A weapon slot: slot, clip size, rounds, a reserved 0 and the locked byte (1: not owned; 25 bytes).
class WeaponField : public SaveField
{
public:
	using SaveField::SaveField;
	void read(EndianStream& stream) override;
	void write(EndianStream& stream) override;
	std::int32_t getSize() const override { return 25; }

	std::int32_t slot = 0;
	std::int32_t reserved = 0;
	std::int32_t clipSize = 0;
	std::int32_t rounds = 0;
	std::uint8_t locked = 1;
};

#endif
