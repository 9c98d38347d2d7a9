/*
 * Turns debug keys into throttle changes for the player's character and into test spawns. Without
 * a character or debug keys it ignores all input.
 */
#include "Game/ControlHandlers/BikeInputMode.h"

#include <algorithm>

#include "Game/ControlHandlers/InputKeys.h"
#include "Game/Characters/Character.h"

namespace
{
constexpr int kStopAnimation = 156;
// Digits 1 to 4.
constexpr int kDigitSpawns[4] = {66, 137, 75, 75};
} // namespace

void BikeInputMode::handleKey(int key, bool pressed)
{
	Character* character = playerCharacter();
	if (character == nullptr || !debugKeys())
		return;
	switch (key)
	{
	case InputKeys::pad(2):
	case InputKeys::pad(8):
		if (pressed)
		{
			// Steps add up in the mode's own field and stop at -1 and 1: about twenty presses from
			// rest to full.
			throttle = std::clamp(throttle + (key == InputKeys::pad(8) ? kThrottleStep : -kThrottleStep), -1.0f, 1.0f);
			character->pendingThrottle = throttle;
		}
		return;
	case InputKeys::pad(5):
		if (pressed)
		{
			character->playAnimationById(kStopAnimation, 1.0f, false, 0, 0);
			throttle = 0.0f;
			character->pendingThrottle = throttle;
		}
		return;
	// Only keys not handled above reach the spawn test, which acts on release, so one press spawns
	// once.
	default:
		break;
	}
	// B's destination flag belongs to a bike's record, which no vehicle here carries.
	if (!pressed && key >= InputKeys::digit(1) && key <= InputKeys::digit(4))
		spawnAtPlayer(kDigitSpawns[key - InputKeys::digit(1)], false);
}
