#include "Game/Characters/Character.h"

namespace characterscripted
{
// Locomotion ids: walk and run, unarmed and armed.
constexpr int kWalk = 5;
constexpr int kWalkArmed = 164;
constexpr int kRun = 3;
constexpr int kRunArmed = 123;

//! Fists and melee weapons walk unarmed.
bool carriesFirearm(const Character& character)
{
	return character.weaponType() > 2;
}

void scriptedStep(Character& character, int clip)
{
	character.turnTowards(character.steerPoint, false);
	// The slot keeps its clip while it plays: a step each frame must not restart it.
	if (character.animation.isPlaying(Character::kReactionSlot) &&
		character.animation.table.entries[Character::kReactionSlot] == character.animation.table.entries[clip])
		return;
	character.playThroughReactionSlot(clip, nullptr);
}
} // namespace characterscripted

void Character::updateScriptedWalk()
{
	using namespace characterscripted;
	scriptedStep(*this, carriesFirearm(*this) ? kWalkArmed : kWalk);
}

void Character::updateScriptedRun()
{
	using namespace characterscripted;
	scriptedStep(*this, carriesFirearm(*this) ? kRunArmed : kRun);
}
