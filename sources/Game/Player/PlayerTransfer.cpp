// What pickups, paired trigger points and the service dialogs ask of the player: a stop, the
// transfer target and a weapon switch.
#include "Game/Player/Player.h"

void Player::stop()
{
	hasDestination = 0;
	autoDestinationCancelStart = 0;
}

void Player::setTransferTarget(LevelObject* object)
{
	transferTarget = object;
}

void Player::switchToWeapon(int index)
{
	giveWeaponByIndex(index);
}
