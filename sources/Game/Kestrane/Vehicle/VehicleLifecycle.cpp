/*
 * Passes life-cycle calls to the base level object and drops state that must not outlive a stage.
 * Disabling and despawning both forget the linked vehicle, and spawning clears the catch-up flag.
 * Activation goes through resetState alone.
 */
#include "Game/Kestrane/Vehicle/Vehicle.h"

Vehicle::~Vehicle() = default;

lumora::scene::ISceneNode* Vehicle::loadSceneNode(int count, InstanceWord** outData)
{
	return LevelObject::loadSceneNode(count, outData);
}

void Vehicle::releaseSceneNode()
{
	LevelObject::releaseSceneNode();
}

FReleaseInstanceData Vehicle::initInstanceData(int resourceIndex, lumora::scene::ISceneNode* root, int count,
											   InstanceWord* data)
{
	return LevelObject::initInstanceData(resourceIndex, root, count, data);
}

void Vehicle::enable()
{
	LevelObject::enable();
}

void Vehicle::disable()
{
	LevelObject::disable();
	linkedVehicle = nullptr;
}

void Vehicle::spawn()
{
	LevelObject::spawn();
	vehicleFlags &= ~kCatchUp;
}

void Vehicle::despawn()
{
	LevelObject::despawn();
	linkedVehicle = nullptr;
}

void Vehicle::resetState()
{
	assignedCharacter = nullptr;
	// While this is set, the tyre sound code does not arm the landing thump for an airborne
	// vehicle.
	firstEngineFrame = 1;
}

void Vehicle::onActivate()
{
	resetState();
}

void Vehicle::releaseReferences() {}

void Vehicle::setPosition(const lumora::core::vector3df& position)
{
	LevelObject::setPosition(position);
}

void Vehicle::setRotation(const lumora::core::quaternion& rotation)
{
	LevelObject::setRotation(rotation);
}
