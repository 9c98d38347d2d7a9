/*
 * Keeps a character's movement requests as plain fields: where to go, which path, how to steer.
 * Setting a new destination, object or point, clears the arrival mark, so arrival is judged
 * afresh. The queries answer fixed values that a caller can act on without any movement behind
 * them, and most remaining requests leave the character unchanged.
 */
#include "Game/Kestrane/Character.h"

// Stubs until movement is built: fields stored, nothing steered.

void Character::setDestinationObject(LevelObject* object)
{
	destinationObject = object;
	// A null object withdraws the destination, so the flag and the pointer agree after this call.
	hasDestination = object != nullptr ? 1 : 0;
	arrived = 0;
}

lumora::core::vector3df Character::getPosition() const
{
	return LevelObject::getPosition();
}

float Character::getSpeed()
{
	return speedValue;
}

lumora::core::vector3df Character::getVelocity()
{
	return {};
}

void Character::setSteer(int side, int value)
{
	// Only the low 8 bits of the side are kept: 256 would be stored as 0.
	steerSideByte = static_cast<std::uint8_t>(side);
	steerValue = value;
}

void Character::setThrottle(float value)
{
	throttle = value;
}

void Character::setVehicle(LevelObject* inVehicle)
{
	vehicle = inVehicle;
}

void Character::setPath(Path* inPath, bool loops, std::int32_t mode)
{
	path = inPath;
	pathLoops = loops ? 1 : 0;
	pathMode = mode;
	// Back to -1, which is no valid index, even when the same path is set again.
	pathIndex = -1;
}

void Character::clearPath()
{
	setPath(nullptr, false, 0);
}

void Character::setDestination(const lumora::core::vector3df& point, std::int32_t radius)
{
	hasDestination = 1;
	destination = point;
	// Kept squared, so a distance can be compared without a square root: radius 200 becomes 40000.
	// Radii up to 46340 fit the 32-bit product.
	arrivalRadiusSq = radius * radius;
	arrived = 0;
}

void Character::moveToLinkedObject() {}

void Character::fleeAlongDirection(const lumora::core::vector3df&) {}

void Character::moveAheadOfLinkedObject() {}

void Character::moveBesideLinkedVehicle() {}

void Character::addAvoidanceVector(const lumora::core::vector3df&) {}

void Character::setDestinationFromGrid() {}

void Character::approachObject(LevelObject*) {}

void Character::updateScriptedMovement() {}

bool Character::walkTowards(lumora::core::vector3df&)
{
	return false;
}

bool Character::checkProgress()
{
	return true;
}

bool Character::isAtRest()
{
	return false;
}

lumora::core::vector3df Character::getGuardCentre()
{
	return {};
}

void Character::setMoveTargetWithParams(const lumora::core::vector3df&, std::int32_t, std::int32_t, std::int32_t,
										std::int32_t)
{
}

std::int16_t Character::placeOnRandomNavPoint(std::int32_t)
{
	return -1;
}

void Character::leaveVehicle() {}

void Character::placeBodyAtSeat() {}

bool Character::isInSpecialNavGroup()
{
	return false;
}

void Character::setEscortObject(LevelObject*) {}

void Character::setFlag0x100()
{
	flags |= kFlagScript;
}

void Character::setSpeedFactorOne() {}
