// What pickups and paired trigger points ask of the player until vehicle and weapon use are built:
// the stop, the transfer target and the weapon switch are recorded.
#include "Game/Kestrane/Player.h"

#include <string>

#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/Weapon/WeaponManager.h"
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
	if (const Weapon* owned = WeaponManager::getWeapon(index, inventory); owned != nullptr && !owned->isLocked())
		inventory->currentIndex = index;
	if (CallRecorder::Listening())
		CallRecorder::Record("Player::switchToWeapon", std::to_string(index));
}
