#ifndef GAME_PERSISTENCE_VEC3FIELD_H
#define GAME_PERSISTENCE_VEC3FIELD_H

#include <cstdint>

#include "Game/Persistence/SaveField.h"

//! A position: three floats as their IEEE-754 bit patterns (20 bytes).
class Vec3Field : public SaveField
{
public:
	using SaveField::SaveField;
	void read(EndianStream& stream) override;
	void write(EndianStream& stream) override;
	std::int32_t getSize() const override { return 20; }

	float x = 0.0f;
	float y = 0.0f;
	float z = 0.0f;
};

#endif
