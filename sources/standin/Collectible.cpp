/*
 * Creates no pickup: the request is recorded while the recorder listens, with X and Y but not Z,
 * and the caller gets null.
 */
#include "Game/World/Collectible.h"

#include <string>

#include "standin/CallRecorder.h"

Collectible* Collectible::dropPickup(int metatype, const lumora::core::vector3df& position, int value, bool scatter)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Collectible::dropPickup", std::to_string(metatype) + " " + std::to_string(position.X) +
															 " " + std::to_string(position.Y) + " " +
															 std::to_string(value) + (scatter ? " scatter" : ""));
	return nullptr;
}
