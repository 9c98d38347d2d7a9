/*
 * Throws a bottle that bursts at the first of three events: a reactive contact, reaching the
 * ground, or coming close to its target. Each path ends in detonate(), which lets only the first
 * one through.
 */
#include "Game/Weapon/Molotov.h"

#include "physics/Box2D.h"

namespace molotov
{
//! Squared horizontal distance to the target at which the bottle bursts (30 units).
constexpr float kTargetReachSquared = 900.0f;
} // namespace molotov

Molotov::Molotov() = default;

Molotov::~Molotov() = default;

void Molotov::throwAt(const lumora::core::vector3df& throwDirection, const lumora::core::vector3df& start,
					  bool explodeNow)
{
	const lumora::core::vector3df from = startOf(start);
	direction = throwDirection;
	launchPosition = from;
	// As a sensor it reports contacts but is not pushed by them, so no bounce is needed.
	releaseIntoWorld(0.0f, true);
	if (explodeNow)
		explode(true);
	computeArc(from, 1.0f);
}

void Molotov::explode(bool showEffect)
{
	detonate(kExplosionSound, showEffect, true);
}

void Molotov::onContact(physics::b2Shape* shape, const lumora::core::vector3df&)
{
	if (isReactiveContact(shape) && !isExploded())
		explode(true);
}

void Molotov::updateFrame(int frameMs)
{
	if (inFlight != 0 && !isExploded())
	{
		lumora::core::vector3df at;
		const float ground = advanceArc(frameMs, at);
		setPosition(at);
		if (at.Z <= ground)
			explode(true);
		else if (hasTarget != 0)
		{
			const float dx = targetPosition.X - at.X;
			const float dy = targetPosition.Y - at.Y;
			// Offsets of 20 and 20 give 800 and burst it; 25 and 20 give 1025 and do not.
			if (dx * dx + dy * dy < molotov::kTargetReachSquared)
				explode(true);
		}
	}
	// Runs even after a burst, because this is where the finished flag is set.
	endFrame();
}
