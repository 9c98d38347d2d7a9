// What pickups and paired trigger points ask of the player until vehicle and weapon use are built:
// the stop and the transfer target are recorded, and so is the weapon switch.
#include "Game/Player/Player.h"

#include <string>

#include "standin/CallRecorder.h"

void Player::stop()
{
	hasDestination = 0;
	autoDestinationCancelStart = 0;
	CallRecorder::Record("Player::stop");
}

void Player::setTransferTarget(LevelObject* object)
{
	transferTarget = object;
	CallRecorder::Record("Player::setTransferTarget", object != nullptr && object->getName() != nullptr ? object->getName() : "");
}

void Player::switchToWeapon(int index)
{
	giveWeaponByIndex(index);
	if (CallRecorder::Listening())
		CallRecorder::Record("Player::switchToWeapon", std::to_string(index));
}
