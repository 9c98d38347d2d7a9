#include "Game/Kestrane/Character.h"

// Stubs until the animation requests are built: every request is refused.

bool Character::playAnimationEntry(int, float, bool, int, int, AnimationEndCallback)
{
	return false;
}

bool Character::playAnimation(int, float, int, int, int, AnimationEndCallback)
{
	return false;
}

void Character::playAnimationById(int, float, bool, int, int) {}

void Character::updateQueuedAnimations() {}

void Character::applyRidingLean(float, float) {}

void Character::applyLeanBlend(int, float, float) {}

void Character::playScriptedAnimation75() {}
