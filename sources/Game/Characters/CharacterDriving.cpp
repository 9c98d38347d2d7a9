// A character at the wheel: its drive inputs and the scripts' per-frame driving steps.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/os/Printer.h"

namespace characterdriving
{
using lumora::core::vector3df;

// The move mode in which the steering steps leave the forward drive alone.
constexpr std::int32_t kNoForwardDrive = 4;
constexpr std::int32_t kSteerUndecided = 2;
// The cosine of 90 degrees as the single-precision turn leaves it: the side test turns the offset
// a quarter turn about the vertical and dots it with the facing.
constexpr float kQuarterTurnCos = 6.123234e-17f;
constexpr float kRightAngle = 1.5707964f;
constexpr float kNearSquared = 0.1f;
constexpr float kAlignedAngle = 0.2f;
constexpr float kWheelHeightScale = 250.0f;
constexpr float kDefaultStepHeight = 10.0f;

// The braking distances (squared) and speeds.
constexpr float kArrivalSquared = 300000.0f;
constexpr float kArrivalSpeed = 5.0f;
constexpr float kFullBrakeSquared = 250000.0f;
constexpr float kEasedBrakeSquared = 2000000.0f;

//! The vehicle of the character when it is one; none for a plain object or no vehicle.
Vehicle* rideOf(LevelObject* object)
{
	return object != nullptr ? dynamic_cast<Vehicle*>(object) : nullptr;
}

//! Which side of the facing the offset lies on: positive on one side, negative on the other.
float sideValue(const vector3df& d, const vector3df& f)
{
	return (d.X + kQuarterTurnCos * d.Y) * f.Y + (kQuarterTurnCos * d.X - d.Y) * f.X + d.Z * f.Z;
}

//! The angle (radians) between two directions; 0 when either has no length.
float angleBetween(const vector3df& a, const vector3df& b)
{
	const float lengths = a.getLength() * b.getLength();
	if (!(lengths > 0.0f) || !std::isfinite(lengths))
		return 0.0f;
	return std::acos(std::clamp(a.dotProduct(b) / lengths, -1.0f, 1.0f));
}

//! A drive value the vehicle may take: a non-finite one becomes 0 with a log line.
float finiteOr0(float value, const char* what)
{
	if (std::isfinite(value))
		return value;
	lumora::os::Printer::logf(lumora::ELL_WARNING, "character: %s: a non-finite value is read as 0", what);
	return 0.0f;
}
} // namespace characterdriving

void Character::setDriveForward(int value)
{
	driveForward = value;
	if (Vehicle* ride = characterdriving::rideOf(vehicle))
		ride->setDriveStateForward(static_cast<float>(value));
}

void Character::setDriveReverse(int value)
{
	driveReverse = value;
	if (Vehicle* ride = characterdriving::rideOf(vehicle))
		ride->setDriveStateReverse(static_cast<float>(value));
}

float Character::getDriveValue() const
{
	return (flags & kFlagBoundToControls) != 0 ? 1.0f : 0.5f;
}

void Character::setDriveForwardInput(float amount)
{
	amount = characterdriving::finiteOr0(amount, "forward drive");
	driveForward = static_cast<std::int32_t>(amount);
	if (Vehicle* ride = characterdriving::rideOf(vehicle))
		ride->setDriveStateForward(amount);
}

void Character::setDriveReverseInput(float amount)
{
	amount = characterdriving::finiteOr0(amount, "reverse drive");
	driveReverse = static_cast<std::int32_t>(amount);
	if (Vehicle* ride = characterdriving::rideOf(vehicle))
		ride->setDriveStateReverse(amount);
}

void Character::setSteerInput(bool right, float amount)
{
	amount = characterdriving::finiteOr0(amount, "steering");
	steerSideByte = right ? 1 : 0;
	steerValue = static_cast<std::int32_t>(amount);
	if (Vehicle* ride = characterdriving::rideOf(vehicle))
		ride->steer(right ? 1 : 0, amount);
}

void Character::driveForwardDefault()
{
	Vehicle* ride = characterdriving::rideOf(vehicle);
	if (ride != nullptr && moveMode != characterdriving::kNoForwardDrive)
		ride->setDriveStateForward(getDriveValue());
}

void Character::driveVehicleToward()
{
	using namespace characterdriving;
	Vehicle* ride = rideOf(vehicle);
	if (ride == nullptr)
		return;
	if (moveMode != kNoForwardDrive)
		ride->setDriveStateForward(getDriveValue());
	const WheelRecord* first = ride->getWheel(0);
	const WheelRecord* second = ride->getWheel(1);
	if (first == nullptr || second == nullptr || physicAttributes == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "character: wheel-height steering needs two wheels and a physics record");
		return;
	}
	// The character's own record is moved to each wheel in turn to read the ground there.
	const lumora::core::aabbox3df* box = getBoundingBox();
	const float step = box != nullptr ? box->MaxEdge.Z - box->MinEdge.Z : kDefaultStepHeight;
	const float at0[3] = {first->contactPoint.X, first->contactPoint.Y, first->contactPoint.Z};
	const float a = physicAttributes->setPosition(at0, step, 0, 0);
	const float at1[3] = {second->contactPoint.X, second->contactPoint.Y, second->contactPoint.Z};
	const float b = physicAttributes->setPosition(at1, step, 0, 0);
	ride->steer(a >= b ? 1 : 0, b / kWheelHeightScale + 1.0f);
}

void Character::steerVehicleToDestination()
{
	using namespace characterdriving;
	Vehicle* ride = rideOf(vehicle);
	if (ride == nullptr)
		return;
	ride->setDriveStateBrake(getDriveValue());
	const vector3df position = ride->getPosition();
	const vector3df facing = ride->getDirection();
	const vector3df d = steerPoint - position;
	const float angle = angleBetween(facing, d);
	const float side = sideValue(destination - position, facing);
	bool flipped;
	bool sideFlag;
	if (side > 0.0f)
	{
		if (steerSide == kSteerUndecided)
			steerSide = 1;
		flipped = steerSide == 0;
		sideFlag = false;
	}
	else
	{
		if (steerSide == kSteerUndecided)
			steerSide = 0;
		flipped = steerSide == 1;
		sideFlag = true;
	}
	ride->steer(sideFlag ? 1 : 0, 1.0f);
	const bool against = ride->velocity.dotProduct(getDirection()) < 0.0f;
	if (against || d.getLengthSQ() < kNearSquared || angle < kAlignedAngle || flipped)
		ride->vehicleFlags &= ~Vehicle::kCollisionDirectionHeld;
}

void Character::steerVehicleProportional()
{
	using namespace characterdriving;
	Vehicle* ride = rideOf(vehicle);
	if (ride == nullptr)
		return;
	if ((flags & kFlagScript) != 0 && Player::currentPlayer != nullptr && Player::currentPlayer->getVehicle() != nullptr)
		ride->vehicleFlags |= Vehicle::kCatchUp;
	const vector3df position = ride->getPosition();
	const vector3df facing = ride->getDirection();
	const vector3df d = destination - position;
	const float m = sideValue(d, facing);
	float amount = 0.0f;
	if (d.getLengthSQ() >= kNearSquared)
	{
		const float angle = angleBetween(d, facing);
		amount = angle > kRightAngle ? 1.0f : angle / kRightAngle;
	}
	ride->steer(m >= 0.0f ? 1 : 0, amount);
	if (moveMode != kNoForwardDrive)
		ride->setDriveStateForward(getDriveValue());
}

void Character::brakeNearDestination()
{
	using namespace characterdriving;
	Vehicle* ride = rideOf(vehicle);
	if (ride == nullptr)
		return;
	const float s2 = (destination - ride->getPosition()).getLengthSQ();
	const float v = ride->getSpeed();
	if (s2 < kArrivalSquared && v > kArrivalSpeed)
	{
		ride->setDriveStateReverse(1.0f);
		onEvent(0);
	}
	else if (s2 < kFullBrakeSquared)
		ride->setDriveStateReverse(1.0f);
	else if (s2 < kEasedBrakeSquared)
		// Eased off with the distance; the value leaves 0..1 on both sides (a negative one would
		// speed the car up), so the drive takes it clamped.
		ride->setDriveStateReverse(std::clamp(distanceBrakeValue(s2), 0.0f, 1.0f));
	else
		ride->setDriveStateForward(getDriveValue());
}

void Character::brakeWhileTargetAhead()
{
	Vehicle* ride = characterdriving::rideOf(vehicle);
	if (ride == nullptr)
		return;
	ride->setDriveStateReverse(1.0f);
	if (ride->getSpeed() > 0.0f && target != nullptr &&
		(target->getPosition() - ride->getPosition()).dotProduct(ride->getDirection()) > 0.0f)
	{
		ride->steer(1, 1.0f);
		return;
	}
	followingVehicle = 1;
	moveMode = 0;
}
