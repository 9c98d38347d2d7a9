/*
 * Gives the facing and locomotion methods fixed answers, so that their callers link and run. The
 * aim point is the one piece of character state kept here: setAimPoint stores it and
 * getAimPointRef hands it out.
 */
#include "Game/Kestrane/Character.h"

#include "standin/CallRecorder.h"

// Stubs until facing, turning and locomotion are built: nothing turns and nothing plays.

bool Character::playAnimation77()
{
	return false;
}

bool Character::playAnimation94()
{
	return false;
}

void Character::setAimPoint(const lumora::core::vector3df& point)
{
	aimPoint = point;
}

lumora::core::vector3df* Character::getAimPointRef()
{
	// Points into the character itself: a write through it changes the aim point without
	// setAimPoint, and it must not be used after the character is gone.
	return &aimPoint;
}

bool Character::turnStepTowards(lumora::core::vector3df&)
{
	return false;
}

float Character::moveByStick(float, float)
{
	// Zero whatever the stick's input.
	return 0.0f;
}

bool Character::isAiming() const
{
	return false;
}

void Character::turnTowards(const lumora::core::vector3df&, bool) {}

void Character::faceAgainst(lumora::core::vector3df&) {}

// turnTowardsObject ends here, so an obstacle contact starts no climb.
void Character::startClimb(SObstacle*, lumora::core::vector3df&) {}

void Character::setFaceDirection(const lumora::core::vector3df&) {}

void Character::startScriptedAnimation141(float) {}

void Character::faceMoveDirection(bool) {}

bool Character::turnByDegrees(lumora::core::vector3df&, float)
{
	return false;
}

void Character::computeStickRotation(lumora::core::quaternion& out, float)
{
	// Overwrites whatever the caller passed in, so the result never depends on its earlier
	// content.
	out = lumora::core::quaternion();
}

void Character::updateAimPoint(float) {}

void Character::rotateModelBy(float) {}

void Character::offsetModelHeight(float) {}

float Character::playLocomotion(float, bool)
{
	return 0.0f;
}

void Character::playIdleLocomotion() {}

void Character::playStopAnimation()
{
	// Leaves a record of the call, the only trace that a stop clip was asked for.
	CallRecorder::Record("Character::playStopAnimation");
}

void Character::ensureIdleAnimation() {}

void Character::releaseUpperLayer(std::int32_t) {}

void Character::updateSpeedValue() {}

void Character::attachNodeTo(SAttachmentRecord*) {}

void Character::detachAttachedNode() {}

void Character::attachNode(lumora::scene::ISceneNode*, lumora::scene::ISceneNode*) {}

void Character::setNodeTimeline(lumora::scene::ISceneNode*, bool, bool) {}
