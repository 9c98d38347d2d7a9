/*
 * Locks the eye behind a vehicle without easing. Activation takes its start from the chase record,
 * and updates rebuild target and eye from the vehicle's place and direction. The last place and
 * direction seen are kept, so a vehicle standing still leaves the view alone.
 */
#include "Game/Camera/FollowCamera.h"

#include "Game/Vehicles/Vehicle.h"

using lumora::core::vector3df;

void FollowCamera::activate(LevelObject* object, int)
{
	attach(object);
	radioStarted = false;
	ready = false;
	Vehicle* v = vehicle();
	if (v == nullptr)
		return;
	chase.start(*v, target, position);
	lastVehiclePosition = v->getPosition();
	lastVehicleDirection = v->getDirection();
	positionCopy = position;
}

void FollowCamera::update(float)
{
	Vehicle* v = vehicle();
	if (v == nullptr)
		return;
	const vector3df at = v->getPosition();
	const vector3df direction = v->getDirection();
	// Because of this early return, a side view set by setSideView stays until the vehicle moves
	// or turns.
	if (at == lastVehiclePosition && direction == lastVehicleDirection)
		return;
	lastVehiclePosition = at;
	lastVehicleDirection = direction;
	chase.aimAhead(*v, direction);
	target = at + chase.targetOffset;
	chase.referenceHeight = at.Z;
	position = at - direction * chase.distance;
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
	if (Vehicle* v = vehicle())
		chase.sideView(*v, flag, target, position);
}
