#include "Game/Camera/VehicleCamera.h"

#include <cmath>

#include "Game/Camera/CameraMath.h"
#include "Game/Kestrane/Vehicle/Vehicle.h"

using lumora::core::vector3df;

namespace vehiclecamera
{
constexpr int kMovingForward = 1;
constexpr int kMovingBackward = 3;
} // namespace vehiclecamera

Vehicle* VehicleCamera::vehicle() const
{
	auto* v = dynamic_cast<Vehicle*>(followed);
	return v != nullptr && v->getSceneNode() != nullptr ? v : nullptr;
}

void VehicleCamera::activate(LevelObject* object, int)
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
	positionOffset = -(direction * distance);
	positionOffset.Z = static_cast<float>(v->getCameraParameter(Vehicle::ECP_CAMERA_HEIGHT));
	position = at + positionOffset;
	lastSpeed = 0.0f;
}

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
	const float heightOffset = position.Z - referenceHeight;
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
	if (a > -1.0f && a < -0.9f)
		distance += maximum * ds / 1000.0f * dt;
	else if (a > 0.9f && a < 1.0f)
		distance += minimum * (-ds / 1000.0f) * dt;
	lastSpeed = s;
	distance = std::fmax(minimum, std::fmin(maximum, distance));
	const float g = b > 0.0f ? 1.0f : -1.0f;
	const vector3df up(0.0f, 0.0f, 1.0f);
	if (a < -0.5f && moving == vehiclecamera::kMovingBackward)
		f = cameramath::rotateAbout(f, up, -(s * 1.5f * dt * g) * cameramath::kDegreesToRadians);
	else if (a > 0.5f && moving == vehiclecamera::kMovingForward)
		f = cameramath::rotateAbout(f, up, s * 1.5f * dt * g * cameramath::kDegreesToRadians);
	targetOffset = direction * static_cast<float>(v->getCameraParameter(Vehicle::ECP_TARGET_AHEAD));
	targetOffset.Z = static_cast<float>(v->getCameraParameter(Vehicle::ECP_TARGET_HEIGHT));
	target = at + targetOffset;
	referenceHeight = at.Z;
	positionOffset = f * distance;
	positionOffset.Z = static_cast<float>(v->getCameraParameter(Vehicle::ECP_CAMERA_HEIGHT));
	position = at + positionOffset;
	position.Z = referenceHeight + heightOffset;
}

void VehicleCamera::onActivated()
{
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
	int width = 0, height = 0;
	getRenderTargetSize(width, height);
	if (width <= 0 || height <= 0)
		return;
	yawRate = dx / static_cast<float>(height) * 100.0f;
	pitchRate = dy / static_cast<float>(width) * 100.0f * -600.0f / 1000.0f;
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
	position = center + cameramath::rotateAbout(cameramath::unit(position - center), up, yawRate * dt) * dist;
	yawRate = 0.0f;
}

void VehicleCamera::setSideView(bool flag)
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
