#include "Game/Kestrane/Player.h"

Player* Player::currentPlayer = nullptr;

const lumora::core::vector3d<float>& Player::getControlledPosition() const
{
	return vehicle != nullptr ? vehicle->position : position;
}
