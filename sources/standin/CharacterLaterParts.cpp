// The character operations whose bodies come with later work: each answers what the level
// object's slot answers or does nothing. Each group goes when its work lands.

#include <string>

#include "Game/Kestrane/Character.h"
#include "standin/CallRecorder.h"

// ---- per-frame steps of later parts ----

void Character::spawnBloodSpray(const lumora::core::vector3df& point)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Character::spawnBloodSpray", std::string(getName() != nullptr ? getName() : "#") + " " +
															   std::to_string(static_cast<int>(point.X)) + " " +
															   std::to_string(static_cast<int>(point.Y)) + " " +
															   std::to_string(static_cast<int>(point.Z)));
}

// ---- falls ----

void Character::die(bool, bool) {}

void Character::updateMotion(int)
{
	// The placement refilter runs in the motion update; keep it while falls are missing.
	stepPlacementRefilter();
}

void Character::onVehicleImpact(Vehicle*, const lumora::core::vector3df&) {}

// ---- vehicles ----

void Character::exitVehicle() {}

void Character::finishExitVehicle(bool) {}

void Character::attachToVehicle() {}

void Character::takeDriverSeat() {}

void Character::setDriveForward(int value)
{
	driveForward = value;
}

void Character::setDriveReverse(int value)
{
	driveReverse = value;
}
