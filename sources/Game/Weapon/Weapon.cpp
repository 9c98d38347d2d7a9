#include "Game/Weapon/Weapon.h"

// Bodies to come: the weapon answers as an unloaded, silent gun until then.

bool isMeleeWeaponType(int type)
{
	return type == 1 || type == 2;
}

Weapon::Weapon() = default;

Weapon::~Weapon() = default;

void Weapon::initFromRecord(SLevelObjectRecord& head, const SWeaponRecord&)
{
	LevelObject::initFromRecord(head);
}

void Weapon::setTwoHanded(bool value)
{
	weaponFlags = value ? (weaponFlags | kFlagTwoHanded) : (weaponFlags & ~kFlagTwoHanded);
}

bool Weapon::isFirearm() const
{
	return type > 0 && type < 16 && ((kFirearmMask >> type) & 1u) != 0;
}

bool Weapon::hasVisibleModel(int value)
{
	return value == 2 || (value > 0 && value < 16 && ((kFirearmMask >> value) & 1u) != 0);
}

lumora::core::vector3df Weapon::getLeftGunPosition() const
{
	return getPosition();
}

lumora::core::vector3df Weapon::getLeftGunDirection() const
{
	return getDirection();
}

void Weapon::unlock()
{
	locked = 0;
}

void Weapon::lock()
{
	locked = 1;
}

void Weapon::showModel() {}

void Weapon::hideModel() {}

bool Weapon::canFire(float) const
{
	return false;
}

Rocket* Weapon::attachRocket(WeaponInventory*)
{
	return heldRocket;
}

Grenade* Weapon::attachGrenade(WeaponInventory*)
{
	return heldGrenade;
}

Molotov* Weapon::attachMolotov(WeaponInventory*)
{
	return heldMolotov;
}

bool Weapon::hasAmmoFor(const WeaponInventory*) const
{
	return true;
}

void Weapon::reload(WeaponInventory*)
{
	roundsInClip = clipSize;
}

LevelObject* Weapon::pickTargetAlongView(Character*)
{
	return nullptr;
}

void Weapon::releaseThrownObject() {}

bool Weapon::fire(Character*, int)
{
	return false;
}

void Weapon::shoot(Character*, lumora::core::vector3df, lumora::core::vector3df, int) {}

void Weapon::coneAttack(Character*, const lumora::core::vector3df&, const lumora::core::vector3df&, float, float, int)
{
}

void Weapon::takeSnapshot(Character*) {}

void Weapon::loadMuzzleFlash(const char*, lumora::scene::ISceneNode*, lumora::scene::ISceneNode*& outNode,
							 lumora::scene::ITimelineController*& outTimeline)
{
	outNode = nullptr;
	outTimeline = nullptr;
}

void Weapon::showMuzzleFlash(lumora::scene::ISceneNode*, lumora::scene::ITimelineController*) {}

void Weapon::playFireSound(Character*) {}

void Weapon::playDryFireSound(Character*) {}

void Weapon::playHandlingSound(Character*) {}

void Weapon::stopLoopSound() {}

namespace
{
bool skipNextVehicleGunFlash = false;
}

void Weapon::setSkipNextVehicleGunFlash(bool value)
{
	skipNextVehicleGunFlash = value;
}

bool Weapon::getSkipNextVehicleGunFlash()
{
	return skipNextVehicleGunFlash;
}

lumora::core::vector3df Weapon::getDirection() const
{
	return LevelObject::getDirection();
}

void Weapon::debugDraw() {}
