/*
 * Keeps one mode byte shared by all characters, stored and returned unchecked.
 */
#include "Game/Characters/Character.h"

namespace
{
std::uint8_t globalMode = 0;
} // namespace

void Character::setCharacterGlobalMode(std::uint8_t mode)
{
	globalMode = mode;
}

std::uint8_t Character::getCharacterGlobalMode()
{
	return globalMode;
}
