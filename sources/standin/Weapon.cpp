#include "Game/Weapon/Weapon.h"

#include <string>

#include "standin/CallRecorder.h"

int Weapon::getType() const
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Weapon::getType", std::to_string(type));
	return type;
}

void Weapon::showModel()
{
	CallRecorder::Record("Weapon::showModel");
}
