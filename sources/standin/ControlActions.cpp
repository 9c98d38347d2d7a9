/*
 * Turns control actions into recorder entries. The entries carry Character:: or Player:: names,
 * not ControlActions::, so code that matches them must use those prefixes.
 */
#include "Game/ControlHandlers/ControlActions.h"

#include <string>

#include "Game/Kestrane/Character.h"
#include "Game/Kestrane/Player.h"
#include "standin/CallRecorder.h"

void ControlActions::attack(Character&, int phase)
{
	CallRecorder::Record("Character::attack", std::to_string(phase));
}

void ControlActions::fireWeapon(Character&, int phase)
{
	CallRecorder::Record("Character::fireWeapon", std::to_string(phase));
}

void ControlActions::updateMeleeAttack(Character&)
{
	CallRecorder::Record("Character::updateMeleeAttack");
}

void ControlActions::stopFiringLoop(Character& character)
{
	// This is the one change made to an object here; it happens whether or not the recorder is
	// listening.
	character.fireLoopStopped = 1;
	CallRecorder::Record("Character::stopFiringLoop");
}

void ControlActions::applyAimBlend(Character&, float from, float to)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Character::applyAimBlend", std::to_string(from) + " " + std::to_string(to));
}

void ControlActions::toggleVehicleEntry(Player&, bool fromButton)
{
	CallRecorder::Record("Player::toggleVehicleEntry", fromButton ? "1" : "0");
}

void ControlActions::updateCoverStep(Player&)
{
	CallRecorder::Record("Player::updateCoverStep");
}
