#include "Game/Weapon/WeaponManager.h"

#include "standin/CallRecorder.h"

WeaponManager* WeaponManager::getInstance()
{
	static WeaponManager instance;
	return &instance;
}

void WeaponManager::prepare()
{
	CallRecorder::Record("WeaponManager::prepare");
}

void WeaponManager::addWeapon(Player* /*owner*/, LevelObject* /*weapon*/)
{
	CallRecorder::Record("WeaponManager::addWeapon");
}
