/*
 * Computes target and eye behind or beside a vehicle from its place, direction and camera
 * parameters. The cameras keep one record across frames: start fills it, aimAhead refreshes the
 * target's offset, and sideView places a view without touching the stored distance.
 */
#include "Game/Camera/VehicleChase.h"

#include "Game/Vehicles/Vehicle.h"

using lumora::core::vector3df;

void SVehicleChase::start(const Vehicle& vehicle, vector3df& target, vector3df& position)
{
	const vector3df at = vehicle.getPosition();
	const vector3df direction = vehicle.getDirection();
	distance = static_cast<float>(vehicle.getCameraParameter(Vehicle::ECP_MAX_DISTANCE));
	referenceHeight = at.Z;
	aimAhead(vehicle, direction);
	target = at + targetOffset;
	positionOffset = -(direction * distance);
	// Replaces the Z from the direction, so a slope does not raise or sink the eye: direction (1,
	// 0, 0), distance 800 and height 300 give the offset (-800, 0, 300).
	positionOffset.Z = static_cast<float>(vehicle.getCameraParameter(Vehicle::ECP_CAMERA_HEIGHT));
	position = at + positionOffset;
}

void SVehicleChase::aimAhead(const Vehicle& vehicle, const vector3df& direction)
{
	targetOffset = direction * static_cast<float>(vehicle.getCameraParameter(Vehicle::ECP_TARGET_AHEAD));
	// The height is a parameter of its own, whatever the slope of the direction.
	targetOffset.Z = static_cast<float>(vehicle.getCameraParameter(Vehicle::ECP_TARGET_HEIGHT));
}

void SVehicleChase::sideView(const Vehicle& vehicle, bool flag, vector3df& target, vector3df& position)
{
	const vector3df at = vehicle.getPosition();
	aimAhead(vehicle, vehicle.getDirection());
	target = at + targetOffset;
	const vector3df side = flag ? vehicle.getSideVector() : -vehicle.getSideVector();
	position = at - side * static_cast<float>(vehicle.getCameraParameter(Vehicle::ECP_MAX_DISTANCE));
	position.Z = at.Z + static_cast<float>(vehicle.getCameraParameter(Vehicle::ECP_CAMERA_HEIGHT));
}

Vehicle* SVehicleChase::chased(LevelObject* followed)
{
	auto* v = dynamic_cast<Vehicle*>(followed);
	// Without a scene node the vehicle counts as none, so callers leave the view as it is.
	return v != nullptr && v->getSceneNode() != nullptr ? v : nullptr;
}
