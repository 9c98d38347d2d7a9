/*
 * Runs the melee test keys on release, and only with debug keys on and a player character present.
 */
#include "Game/ControlHandlers/MeleeInputMode.h"

#include "Game/ControlHandlers/InputKeys.h"
#include "Game/Characters/Character.h"

namespace
{
constexpr int kOpponentMetatype = 2;
constexpr int kSecondMetatype = 172;
} // namespace

void MeleeInputMode::handleKey(int key, bool pressed)
{
	Character* character = playerCharacter();
	if (pressed || character == nullptr || !debugKeys())
		return;
	switch (key)
	{
	case InputKeys::digit(1):
		// A failed spawn keeps the opponent remembered before.
		if (LevelObject* spawned = spawnAtPlayer(kOpponentMetatype, false))
			opponent = spawned;
		return;
	case InputKeys::digit(2):
		spawnAtPlayer(kSecondMetatype, false);
		return;
	case InputKeys::digit(3):
		if (Character* other = dynamic_cast<Character*>(opponent))
		{
			// The player's position at this moment; the goal does not follow him afterwards.
			other->destination = character->getPosition();
			other->hasDestination = 1;
			// Squared distance: 10000 means a radius of 100.
			other->arrivalRadiusSq = kArrivalRadiusSq;
			other->arrived = 0;
		}
		return;
	default:
		return;
	}
}
