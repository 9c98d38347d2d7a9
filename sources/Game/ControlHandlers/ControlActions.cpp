#include "Game/ControlHandlers/ControlActions.h"

#include <string>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "standin/CallRecorder.h"

void ControlActions::attack(Character& character, int phase)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Character::attack", std::to_string(phase));
	// The release of a thrown weapon starts its throw at once.
	character.attack(phase == 1);
}

void ControlActions::fireWeapon(Character& character, int phase)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Character::fireWeapon", std::to_string(phase));
	character.fireWeapon(phase);
}

void ControlActions::updateMeleeAttack(Character& character)
{
	CallRecorder::Record("Character::updateMeleeAttack");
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
	if (CallRecorder::Listening())
		CallRecorder::Record("Player::toggleVehicleEntry", fromButton ? "1" : "0");
	player.toggleVehicleEntry(fromButton);
}

void ControlActions::updateCoverStep(Player& player)
{
	player.updateCoverStep();
}
