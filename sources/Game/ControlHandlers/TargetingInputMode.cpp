/*
 * Tunes the aim blend on key presses and runs the other test actions on key releases, all only
 * with debug keys on and a player character present. Both blend values are applied to the
 * character together after each change.
 */
#include "Game/ControlHandlers/TargetingInputMode.h"

#include <algorithm>

#include "Game/ControlHandlers/ControlActions.h"
#include "Game/ControlHandlers/InputKeys.h"
#include "Game/Characters/Character.h"

namespace
{
constexpr int kSpawnV = 92;
constexpr int kSpawn1 = 140;
// Left, up, right, down.
constexpr int kArrowSpawns[4] = {191, 60, 59, 61};
constexpr int kAnimation2 = 123;
constexpr int kAnimation3 = 3;
} // namespace

void TargetingInputMode::handleKey(int key, bool pressed)
{
	Character* character = playerCharacter();
	if (character == nullptr || !debugKeys())
		return;
	if (pressed)
	{
		switch (key)
		{
		case InputKeys::pad(4): changeBlend(firstBlend, -kBlendStep, *character); break;
		case InputKeys::pad(6): changeBlend(firstBlend, kBlendStep, *character); break;
		case InputKeys::pad(2): changeBlend(secondBlend, -kBlendStep, *character); break;
		case InputKeys::pad(8): changeBlend(secondBlend, kBlendStep, *character); break;
		default: break;
		}
		return;
	}
	switch (key)
	{
	// Starts the tuning afresh: the weapon is raised and both blends go back to 0.
	case InputKeys::pad(5):
		character->raiseWeapon();
		firstBlend = secondBlend = 0.0f;
		ControlActions::applyAimBlend(*character, firstBlend, secondBlend);
		return;
	case InputKeys::letter('T'): debugDraw = !debugDraw; return;
	case InputKeys::letter('V'): spawnAtPlayer(kSpawnV, true); return;
	case InputKeys::digit(1): spawnAtPlayer(kSpawn1, false); return;
	case InputKeys::digit(2):
	case InputKeys::digit(3):
		character->rotateModelBy(1.0f);
		character->playAnimationById(key == InputKeys::digit(2) ? kAnimation2 : kAnimation3, 1.0f, false, 0, 0);
		return;
	default:
		break;
	}
	// Indexing the table needs the codes of left, up, right and down to be consecutive and in that
	// order.
	if (key >= InputKeys::kLeft && key <= InputKeys::kDown)
		spawnAtPlayer(kArrowSpawns[key - InputKeys::kLeft], true);
}

// `value` must be one of the two blend members, since those are what is applied. At 1.0 a further
// step up gives 1.01, which is clamped back to 1.0.
void TargetingInputMode::changeBlend(float& value, float step, Character& character)
{
	value = std::clamp(value + step, -1.0f, 1.0f);
	ControlActions::applyAimBlend(character, firstBlend, secondBlend);
}
