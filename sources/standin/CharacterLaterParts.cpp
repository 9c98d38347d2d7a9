// The character operations whose bodies come with later work: each answers what the level
// object's slot answers or does nothing. Each group goes when its work lands.

#include <string>

#include "Game/Kestrane/Character.h"
#include "standin/CallRecorder.h"

// ---- vehicles ----

void Character::setDriveForward(int value)
{
	driveForward = value;
}

void Character::setDriveReverse(int value)
{
	driveReverse = value;
}
