#include "Game/Kestrane/Character.h"

// Stubs until the body is built: no physics body, the model placed as any level object's.

void Character::setPosition(const lumora::core::vector3df& position)
{
	LevelObject::setPosition(position);
}

void Character::placeAtObject(LevelObject*) {}

void Character::createBody() {}

void Character::destroyPhysics() {}

void Character::disableCollision() {}

void Character::restoreCollisionFilter() {}

void Character::resetModelPose() {}

void Character::syncFromBody() {}

void Character::stepPlacementRefilter() {}
