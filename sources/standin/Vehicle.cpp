/*
 * Covers a vehicle's hit timer, radio starts, standstill test and ground footprint. isStopped asks
 * the physics body, while getFootprint works from position, direction and half sizes alone.
 * Reading the animation set also leaves a record, so even that query shows up among the calls.
 */
#include "Game/Kestrane/Vehicle/Vehicle.h"

#include <string>

#include "physics/b2Body.h"
#include "standin/CallRecorder.h"

void Vehicle::restore(bool quick)
{
	health = maxHealth;
	CallRecorder::Record("Vehicle::restore", quick ? "quick" : "full");
}

// ---- blasts (weapons) ----
void Vehicle::setHitTimer(int value)
{
	hitTimer = value;
	if (CallRecorder::Listening())
		CallRecorder::Record("Vehicle::setHitTimer", std::to_string(value));
}

void Vehicle::snapToRoad()
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Vehicle::snapToRoad", getName() != nullptr ? getName() : "");
}

std::int32_t Vehicle::getAnimationSet() const
{
	if (CallRecorder::Listening())
		CallRecorder::Record("Vehicle::getAnimationSet", std::to_string(animationSet));
	return animationSet;
}

bool Vehicle::isStopped()
{
	physics::b2Body* body = getPhysicsBody();
	// A vehicle without a physics body counts as standing still.
	if (body == nullptr)
		return true;
	const physics::b2Vec2 v = body->GetLinearVelocity();
	// The tolerance applies to each axis, because an exact test against zero would miss tiny
	// leftover speeds.
	return v.x >= -1e-6f && v.x <= 1e-6f && v.y >= -1e-6f && v.y <= 1e-6f;
}

// ---- footprint (non-player characters) ----
void Vehicle::getFootprint(lumora::core::vector3df corners[4], float margin) const
{
	// A disabled vehicle leaves the corners untouched, so the caller must have given them values.
	if (!isEnabled())
		return;
	lumora::core::vector3df forward = getDirection();
	forward.Z = 0.0f;
	// A direction straight up or down has no length once Z is dropped and could not be normalized,
	// so a fixed facing along negative Y is used.
	if (forward.getLengthSQ() == 0.0f)
		forward.set(0.0f, -1.0f, 0.0f);
	forward.normalize();
	// The right-hand side of the facing, seen from above.
	const lumora::core::vector3df right(forward.Y, -forward.X, 0.0f);
	const lumora::core::vector3df along = forward * (footprintHalfLength + margin);
	const lumora::core::vector3df across = right * (footprintHalfWidth + margin);
	const lumora::core::vector3df at = getPosition();
	// The order is front left, rear left, rear right, front right. At the origin, facing positive
	// Y with half length 2, half width 1 and no margin, the corners are (-1, 2), (-1, -2), (1, -2)
	// and (1, 2).
	corners[0] = at + along - across;
	corners[1] = at - along - across;
	corners[2] = at - along + across;
	corners[3] = at + along + across;
}
// ---- end footprint ----

void Vehicle::startRadio()
{
	++radioStarts;
	CallRecorder::Record("Vehicle::startRadio");
}
