// The drive state and what it turns into each frame: the drive force through the gearbox, the
// motion direction, the automatic gear and the engine speed the engine sound follows.
#include "Game/Vehicles/Vehicle.h"

#include <cmath>
#include <cstdint>

#include "Game/Player/Player.h"
#include "Game/Vehicles/GearTable.h"
#include "physics/b2Body.h"

namespace
{
constexpr float kDriveMovingSpeed = 1e-5f;
constexpr std::int32_t kDriveMoveNone = 0;
constexpr std::int32_t kDriveMoveForward = 1;
constexpr std::int32_t kDriveMoveSideways = 2;
constexpr std::int32_t kDriveMoveBackward = 3;
// Physics units per second to km/h.
constexpr float kDriveToKmh = 3600.0f / 1000.0f;
// Reverse input keeps the motorbike's reverse lock at least this high.
constexpr float kDriveReverseLock = 80.0f;
constexpr float kDriveHaltSpeed = 0.5f;
// The setters change the drive state alone; the steering bit between them stays.
constexpr std::uint32_t kDriveStateOnlyBits = Vehicle::kDriveForward | Vehicle::kDriveReverse | Vehicle::kDriveBrake;
// While this bit of collisionHold is set, neither driveReverse nor haltWhenSlow raises event 0;
// coastToRest clears the field once the vehicle has come to rest.
constexpr std::uint32_t kDriveHeldByCollision = 0x1;

bool isDrivenByPlayer(const LevelObject* driver)
{
	const Player* player = Player::currentPlayer;
	return driver != nullptr && player != nullptr &&
		(driver == static_cast<const Character*>(player) || driver == player->getCharacter());
}
} // namespace

void Vehicle::setDriveStateForward(float value)
{
	throttle = value;
	// Clearing all three drive bits before setting one keeps the states exclusive, so the last
	// setter called wins.
	vehicleFlags = (vehicleFlags & ~kDriveStateOnlyBits) | kDriveForward;
}

void Vehicle::setDriveStateReverse(float value)
{
	reverseValue = value;
	vehicleFlags = (vehicleFlags & ~kDriveStateOnlyBits) | kDriveReverse;
}

void Vehicle::setDriveStateBrake(float value)
{
	// Brake and reverse share this one value; the drive bit tells which of them it belongs to.
	reverseValue = value;
	vehicleFlags = (vehicleFlags & ~kDriveStateOnlyBits) | kDriveBrake;
}

void Vehicle::keepFrameDrive()
{
	frameDriveState = vehicleFlags & kDriveStateMask;
	frameSteerDirection = steerDirection;
	frameSteerAmount = steerAmount;
}

void Vehicle::driveForward(float frameMs)
{
	// Throttle on a vehicle still rolling backward works as a brake, with neither the gear nor the
	// speed fraction entering into it.
	float force = forwardBrakeForce;
	if (moveDirection != kDriveMoveBackward)
	{
		const GearTable& table = GearTable::get(gearTable);
		// A speed of 10 is 36 km/h, which against a maximum of 180 gives 0.2. Without a maximum
		// the fraction is 0, which avoids the division.
		const float fraction = maxSpeedKmh > 0.0f ? speed * kDriveToKmh / maxSpeedKmh : 0.0f;
		force = forwardForce * table.forceFactor(gear, fraction);
	}
	driveForce = throttle * force;
	// The lock loses 1 per 100 ms and stops at zero, so the 80 set by driveReverse lasts 8 seconds
	// of forward driving.
	reverseLock = std::fmax(0.0f, reverseLock - frameMs / 100.0f);
	if (body != nullptr)
		body->WakeUp();
}

void Vehicle::driveReverse(float /*frameMs*/)
{
	reverseLock = std::fmax(reverseLock, kDriveReverseLock);
	// Reverse input while rolling forward brakes first; backing off starts only once the direction
	// is no longer forward.
	if (moveDirection == kDriveMoveForward)
	{
		driveForce = -(forwardBrakeForce * reverseValue);
		return;
	}
	if (isDrivenByPlayer(getDriver()))
	{
		// The stop mark holds a player's vehicle still for a moment before it backs off.
		if ((vehicleFlags & kStopMarkB) != 0)
			return;
		driveForce = -(brakeForce * reverseValue);
		if (body != nullptr)
			body->WakeUp();
		return;
	}
	if ((collisionHold & kDriveHeldByCollision) == 0)
		onEvent(0);
	// Set after the event, so the reverse bit stands whatever the event left in the flags. Without
	// a player at the wheel, driveForce is not set here.
	vehicleFlags |= kDriveReverse;
}

void Vehicle::brake(float /*frameMs*/) { driveForce = -(brakeForce * reverseValue); }

void Vehicle::haltWhenSlow()
{
	if ((collisionHold & kDriveHeldByCollision) == 0 && speed <= kDriveHaltSpeed && coasting != 0)
		onEvent(0);
}

std::int32_t Vehicle::getMoveDirection()
{
	if (!isEnabled() || body == nullptr)
		return kDriveMoveNone;
	const physics::b2Vec2 v = body->GetLinearVelocity();
	if (std::sqrt(v.x * v.x + v.y * v.y) <= kDriveMovingSpeed)
		return kDriveMoveNone;
	const lumora::core::vector3df dir = getDirection();
	// The sign of the velocity along the facing decides: facing (1, 0) and moving at (-3, 4) gives
	// -3, so backward. Sideways needs a product of exactly zero.
	const float d = v.x * dir.X + v.y * dir.Y;
	if (d > 0.0f)
		return kDriveMoveForward;
	return d < 0.0f ? kDriveMoveBackward : kDriveMoveSideways;
}

float Vehicle::computeEngineRpm(unsigned kmh)
{
	const GearTable& table = GearTable::get(gearTable);
	const float velocitySq = velocity.X * velocity.X + velocity.Y * velocity.Y + velocity.Z * velocity.Z;
	// Both speeds go in squared, which saves the root. Two of the three answers are stored in
	// fields and the third is returned.
	const GearTable::SEngine e = table.engine(gear, float(kmh), maxSpeedKmh, velocitySq, maxSpeed * maxSpeed);
	rpmFraction = e.fraction;
	engineSpeed = e.engineSpeed;
	return e.result;
}

void Vehicle::updateGear(unsigned kmh)
{
	if (getMoveDirection() == kDriveMoveBackward)
	{
		// Rolling backward forces gear -1 whatever the speed; once that ends, nextGear carries on
		// from -1.
		gear = -1;
		return;
	}
	gear = GearTable::get(gearTable).nextGear(gear, kmh, maxSpeedKmh);
}

bool Vehicle::isStopped()
{
	constexpr float kStill = 1e-6f;
	return std::fabs(velocity.X) <= kStill && std::fabs(velocity.Y) <= kStill && std::fabs(velocity.Z) <= kStill;
}

float Vehicle::approachValue(float current, float target, float rate, float step)
{
	// The change is cut off at the target, so it cannot overshoot while rate and step are not
	// negative. From 0.5 towards 0 with a change of 0.2, the calls give 0.3, 0.1 and 0.
	const float d = rate * step;
	if (current < target)
		return std::fmin(current + d, target);
	if (current > target)
		return std::fmax(current - d, target);
	return current;
}

void Vehicle::callOnEvent() { onEvent(0); }
