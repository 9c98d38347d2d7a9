/*
 * Forwards each action to the character or player it is given, keeping no state, so the control
 * handlers and input modes share one entry point.
 */
#include "Game/ControlHandlers/ControlActions.h"

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"

// Only phase 1 becomes true; phase 0 and any other number are passed on as false.
void ControlActions::attack(Character& character, int phase)
{
	// The release of a thrown weapon starts its throw at once.
	character.attack(phase == 1);
}

// Unlike attack, this hands the phase on unchanged.
void ControlActions::fireWeapon(Character& character, int phase)
{
	character.fireWeapon(phase);
}

void ControlActions::updateMeleeAttack(Character& character)
{
	character.updateMeleeAttack();
}

void ControlActions::stopFiringLoop(Character& character)
{
	character.stopFiringLoop();
}

void ControlActions::applyAimBlend(Character& character, float from, float to)
{
	character.applyAimBlend(from, to);
}

void ControlActions::toggleVehicleEntry(Player& player, bool fromButton)
{
	player.toggleVehicleEntry(fromButton);
}

void ControlActions::updateCoverStep(Player& player)
{
	player.updateCoverStep();
}
