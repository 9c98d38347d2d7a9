/*
 * Deactivation runs destroyPhysics, which releases the extra physics before clearing the driver.
 */
#include "Game/Kestrane/Vehicle/Vehicle.h"

void Vehicle::createPhysics() {}

void Vehicle::destroyPhysics()
{
	releaseExtraPhysics();
	setDriver(nullptr);
	assignedCharacter = nullptr;
	vehicleFlags &= ~kSpeedLimit;
}

void Vehicle::onDeactivate()
{
	destroyPhysics();
}
