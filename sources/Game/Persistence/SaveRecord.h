#ifndef GAME_PERSISTENCE_SAVERECORD_H
#define GAME_PERSISTENCE_SAVERECORD_H

#include <cstdint>

//! One field of a save as it was read, before anything is applied. Ints hold the payload's int32
//! values in file order (Weapon: slot, clip size, rounds, reserved).
struct SSaveRecord
{
	std::int32_t tag = 0;
	std::int32_t ints[4] = {};
	float floats[3] = {};
	std::uint8_t locked = 1;
};

#endif
