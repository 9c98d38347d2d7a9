/*
 * Reports calls on a weapon to the call recorder without changing the weapon; getType also returns
 * the stored type.
 */
#include "Game/Weapon/Weapon.h"

#include <string>

#include "standin/CallRecorder.h"

int Weapon::getType() const
{
	// Text is built only while the recorder listens, since ammo checks call this getter too.
	if (CallRecorder::Listening())
		CallRecorder::Record("Weapon::getType", std::to_string(type));
	return type;
}

void Weapon::showModel()
{
	CallRecorder::Record("Weapon::showModel");
}

void Weapon::hideModel()
{
	CallRecorder::Record("Weapon::hideModel");
}

void Weapon::playDryFireSound(Character* /*holder*/)
{
	CallRecorder::Record("Weapon::playDryFireSound", std::to_string(type));
}

void Weapon::releaseThrownObject()
{
	CallRecorder::Record("Weapon::releaseThrownObject", std::to_string(type));
}
