#include "Game/Camera/FollowCamera.h"

#include "Game/Kestrane/Vehicle/Vehicle.h"

using lumora::core::vector3df;

Vehicle* FollowCamera::vehicle() const
{
	auto* v = dynamic_cast<Vehicle*>(followed);
	return v != nullptr && v->getSceneNode() != nullptr ? v : nullptr;
}

void FollowCamera::activate(LevelObject* object, int)
{
	attach(object);
	radioStarted = false;
	ready = false;
	Vehicle* v = vehicle();
	if (v == nullptr)
		return;
	const vector3df at = v->getPosition();
	const vector3df direction = v->getDirection();
	distance = static_cast<float>(v->getCameraParameter(Vehicle::ECP_MAX_DISTANCE));
	referenceHeight = at.Z;
	targetOffset = direction * static_cast<float>(v->getCameraParameter(Vehicle::ECP_TARGET_AHEAD));
	targetOffset.Z = static_cast<float>(v->getCameraParameter(Vehicle::ECP_TARGET_HEIGHT));
	target = at + targetOffset;
	lastVehiclePosition = at;
	lastVehicleDirection = direction;
	positionOffset = -(direction * distance);
	positionOffset.Z = static_cast<float>(v->getCameraParameter(Vehicle::ECP_CAMERA_HEIGHT));
	position = at + positionOffset;
	positionCopy = position;
}

void FollowCamera::update(float)
{
	Vehicle* v = vehicle();
	if (v == nullptr)
		return;
	const vector3df at = v->getPosition();
	const vector3df direction = v->getDirection();
	if (at == lastVehiclePosition && direction == lastVehicleDirection)
		return;
	lastVehiclePosition = at;
	lastVehicleDirection = direction;
	targetOffset = direction * static_cast<float>(v->getCameraParameter(Vehicle::ECP_TARGET_AHEAD));
	targetOffset.Z = static_cast<float>(v->getCameraParameter(Vehicle::ECP_TARGET_HEIGHT));
	target = at + targetOffset;
	referenceHeight = at.Z;
	position = at - direction * distance;
	position.Z = at.Z + static_cast<float>(v->getCameraParameter(Vehicle::ECP_CAMERA_HEIGHT));
	positionCopy = position;
}

void FollowCamera::onActivated()
{
	if (!radioStarted)
	{
		if (Vehicle* v = vehicle())
			v->startRadio();
		radioStarted = true;
	}
	ready = true;
}

void FollowCamera::getReferenceVector(vector3df& out)
{
	out = followed != nullptr ? followed->getDirection() : vector3df();
}

void FollowCamera::setSideView(bool flag)
{
	Vehicle* v = vehicle();
	if (v == nullptr)
		return;
	const vector3df at = v->getPosition();
	targetOffset = v->getDirection() * static_cast<float>(v->getCameraParameter(Vehicle::ECP_TARGET_AHEAD));
	targetOffset.Z = static_cast<float>(v->getCameraParameter(Vehicle::ECP_TARGET_HEIGHT));
	target = at + targetOffset;
	const vector3df side = flag ? v->getSideVector() : -v->getSideVector();
	position = at - side * static_cast<float>(v->getCameraParameter(Vehicle::ECP_MAX_DISTANCE));
	position.Z = at.Z + static_cast<float>(v->getCameraParameter(Vehicle::ECP_CAMERA_HEIGHT));
}
