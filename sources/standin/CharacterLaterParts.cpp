// The character operations whose bodies come with later work: each answers what the level
// object's slot answers or does nothing. Each group goes when its work lands.

#include <string>

#include "Game/Kestrane/Character.h"
#include "standin/CallRecorder.h"

// ---- per-frame steps of later parts ----

void Character::updateBurning(int) {}

void Character::startBurning()
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Character::startBurning", getName() != nullptr ? getName() : "");
}

void Character::spawnBloodSpray(const lumora::core::vector3df& point)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Character::spawnBloodSpray", std::string(getName() != nullptr ? getName() : "#") + " " +
															   std::to_string(static_cast<int>(point.X)) + " " +
															   std::to_string(static_cast<int>(point.Y)) + " " +
															   std::to_string(static_cast<int>(point.Z)));
}

void Character::playAmbientVoice() {}

// ---- reactions to finished animations ----

bool Character::onAnimationFinished(const AnimationRequest& request)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Character::onAnimationFinished", std::to_string(request.clip));
	return false;
}

// ---- damage ----

int Character::applyDamage(int amount, int kind, LevelObject* source)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Character::applyDamage", std::to_string(amount) + " " + std::to_string(kind));
	return LevelObject::applyDamage(amount, kind, source);
}

void Character::damageInRadius(LevelObject*, const lumora::core::vector3df*, const lumora::core::vector3df*, float,
							   float, std::int32_t)
{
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
