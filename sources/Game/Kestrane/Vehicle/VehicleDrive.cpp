/*
 * Keeps the driver's requests as a value plus a flag, and answers questions about motion and
 * ground contact. The wheel queries share the wheels pointer and wheelCount, which the derived
 * vehicle sets to its own array. Flags raised here are not lowered here.
 */
#include "Game/Kestrane/Vehicle/Vehicle.h"

#include "physics/b2Body.h"

void Vehicle::setDriveStateForward(float value)
{
	throttle = value;
	vehicleFlags |= kDriveForward;
}

void Vehicle::setDriveStateReverse(float value)
{
	reverseValue = value;
	vehicleFlags |= kDriveReverse;
}

void Vehicle::setDriveStateBrake(float value)
{
	// Shares reverseValue with the reverse request: the later call wins, while both flags stay up.
	reverseValue = value;
	vehicleFlags |= kDriveBrake;
}

void Vehicle::driveForward(float frameMs)
{
	(void)frameMs;
}

void Vehicle::driveReverse(float frameMs)
{
	(void)frameMs;
}

void Vehicle::brake(float frameMs)
{
	(void)frameMs;
}

void Vehicle::haltWhenSlow() {}

float Vehicle::computeEngineRpm(unsigned speedKmh)
{
	(void)speedKmh;
	return 0.0f;
}

void Vehicle::updateGear(unsigned speedKmh)
{
	(void)speedKmh;
}

float Vehicle::approachValue(float current, float target, float rate, float step)
{
	(void)rate;
	(void)step;
	(void)current;
	// Arrives in one step, whatever the rate.
	return target;
}

std::int32_t Vehicle::getMoveDirection()
{
	return moveDirection;
}

bool Vehicle::isStopped()
{
	if (body == nullptr)
		return true;
	const physics::b2Vec2 v = body->GetLinearVelocity();
	// Each component is tested against the tolerance by itself; a NaN fails the comparisons and
	// counts as moving.
	return v.x >= -1e-6f && v.x <= 1e-6f && v.y >= -1e-6f && v.y <= 1e-6f;
}

bool Vehicle::isAirborne()
{
	return !anyWheelGrounded();
}

// True for a vehicle without wheels, which isAirborne also reports as airborne.
bool Vehicle::allWheelsGrounded()
{
	for (int i = 0; i < wheelCount && wheels != nullptr; ++i)
		if (wheels[i].grounded == 0)
			return false;
	return true;
}

bool Vehicle::anyWheelGrounded()
{
	for (int i = 0; i < wheelCount && wheels != nullptr; ++i)
		if (wheels[i].grounded != 0)
			return true;
	return false;
}

WheelRecord* Vehicle::getWheel(int index)
{
	// With four wheels, indices 0 to 3 pass and -1 or 4 give null.
	if (wheels == nullptr || index < 0 || index >= wheelCount)
		return nullptr;
	return &wheels[index];
}

void Vehicle::updateWheelFrame() {}
