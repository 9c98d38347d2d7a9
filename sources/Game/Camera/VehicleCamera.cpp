/*
 * Trails a vehicle by keeping the eye's direction from the last frame and measuring it again from
 * the vehicle's new place. Update then adjusts the distance by the change in speed, swings the
 * direction while the vehicle drives, and rebuilds target and eye through the chase record. Drags
 * are stored as rates that orbit uses up, and the height orbit leaves is carried into the next
 * update.
 */
#include "Game/Camera/VehicleCamera.h"

#include <cmath>

#include "Game/Camera/CameraMath.h"
#include "Game/Vehicles/Vehicle.h"

using lumora::core::vector3df;

namespace vehiclecamera
{
constexpr int kMovingForward = 1;
constexpr int kMovingBackward = 3;
} // namespace vehiclecamera

void VehicleCamera::activate(LevelObject* object, int)
{
	attach(object);
	radioStarted = false;
	ready = false;
	Vehicle* v = vehicle();
	if (v == nullptr)
		return;
	chase.start(*v, target, position);
	lastSpeed = 0.0f;
}

// Horizontal and at right angles to the line of view; zero when the eye is straight above or below
// the vehicle.
void VehicleCamera::getReferenceVector(vector3df& out)
{
	out = vector3df();
	if (followed == nullptr)
		return;
	const vector3df d = followed->getPosition() - position;
	if (d.X == 0.0f && d.Y == 0.0f)
		return;
	out = cameramath::unit(vector3df(-d.Y, d.X, 0.0f));
}

void VehicleCamera::update(float dt)
{
	Vehicle* v = vehicle();
	if (v == nullptr)
		return;
	const vector3df at = v->getPosition();
	const vector3df direction = v->getDirection();
	// Must be read before referenceHeight is overwritten below, or the height gained by orbit
	// would be lost.
	const float heightOffset = position.Z - chase.referenceHeight;
	const int moving = v->getMoveDirection();
	const float s = v->getSpeedReading();
	const float ds = s - lastSpeed;
	vector3df ref;
	getReferenceVector(ref);
	const float a = ref.dotProduct(v->getSideVector());
	const float b = ref.dotProduct(direction);
	vector3df f = cameramath::unit(position - at);
	const float minimum = static_cast<float>(v->getCameraParameter(Vehicle::ECP_MIN_DISTANCE));
	const float maximum = static_cast<float>(v->getCameraParameter(Vehicle::ECP_MAX_DISTANCE));
	// On one side a gain in speed lengthens the distance, on the other it shortens it: with a
	// maximum of 800 and a gain of 5, the first case adds 4 times dt.
	if (a > -1.0f && a < -0.9f)
		chase.distance += maximum * ds / 1000.0f * dt;
	else if (a > 0.9f && a < 1.0f)
		chase.distance += minimum * (-ds / 1000.0f) * dt;
	// Stored after ds is taken, so the next update sees the change since this one.
	lastSpeed = s;
	// With limits of 300 and 800, a distance of 850 becomes 800.
	chase.distance = std::fmax(minimum, std::fmin(maximum, chase.distance));
	const float g = b > 0.0f ? 1.0f : -1.0f;
	const vector3df up(0.0f, 0.0f, 1.0f);
	// The swing is 1.5 degrees times speed times dt, so a speed of 20 gives 30 degrees per unit of
	// dt; g picks the way round.
	if (a < -0.5f && moving == vehiclecamera::kMovingBackward)
		f = cameramath::rotateAbout(f, up, -(s * 1.5f * dt * g) * cameramath::kDegreesToRadians);
	else if (a > 0.5f && moving == vehiclecamera::kMovingForward)
		f = cameramath::rotateAbout(f, up, s * 1.5f * dt * g * cameramath::kDegreesToRadians);
	chase.aimAhead(*v, direction);
	target = at + chase.targetOffset;
	chase.referenceHeight = at.Z;
	chase.positionOffset = f * chase.distance;
	chase.positionOffset.Z = static_cast<float>(v->getCameraParameter(Vehicle::ECP_CAMERA_HEIGHT));
	position = at + chase.positionOffset;
	// Overrides the camera parameter's height, which stays in the stored offset alone.
	position.Z = chase.referenceHeight + heightOffset;
}

void VehicleCamera::onActivated()
{
	// activate clears the flag, so the radio starts once per activation.
	if (!radioStarted)
	{
		if (Vehicle* v = vehicle())
			v->startRadio();
		radioStarted = true;
	}
	ready = true;
}

void VehicleCamera::setRotationInput(float dx, float dy)
{
	dragRates(dx, dy, yawRate, pitchRate);
}

void VehicleCamera::orbit(float dt, const vector3df& center, float dist, const vector3df& up, const vector3df& axis,
						  float maxDeg, float minDeg)
{
	if (vehicle() == nullptr)
		return;
	const vector3df dir = cameramath::unit(position - center);
	const vector3df turned = cameramath::rotateAbout(dir, axis, pitchRate * dt);
	const float newAngle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, turned.dotProduct(up)))) * cameramath::kDegreesPerRadian;
	// Unlike the on-foot camera, input outside the band is dropped, never held back.
	if (newAngle >= minDeg && newAngle <= maxDeg)
		position = center + turned * dist;
	pitchRate = 0.0f;
	// Works from the eye the pitch step left and sets the distance anew, so even a dropped pitch
	// ends at dist from the center.
	position = center + cameramath::rotateAbout(cameramath::unit(position - center), up, yawRate * dt) * dist;
	yawRate = 0.0f;
}

// The next update starts from the eye placed here, so the side view carries on, but at
// chase.distance.
void VehicleCamera::setSideView(bool flag)
{
	if (Vehicle* v = vehicle())
		chase.sideView(*v, flag, target, position);
}
