/*
 * Throws a bouncing projectile that bursts on a clock, not on impact. throwAt() releases the body
 * and sets up the arc, onContact() changes the horizontal velocity at walls, and updateFrame()
 * handles height, ground bounces and the fuse. startFuse() is separate from the throw, so time
 * spent before release counts too.
 */
#include "Game/Weapon/Grenade.h"

#include <cmath>

#include "lumora/os/Timer.h"
#include "physics/Box2D.h"

Grenade::Grenade() = default;

Grenade::~Grenade() = default;

void Grenade::throwAt(const lumora::core::vector3df& throwDirection, const lumora::core::vector3df& start,
					  bool explodeNow)
{
	const lumora::core::vector3df from = startOf(start);
	direction = throwDirection;
	launchPosition = from;
	// Reads direction for the launch velocity, so direction must be set first.
	releaseIntoWorld(kRestitution, false);
	if (explodeNow)
		explode(true);
	computeArc(from, 2.0f);
}

void Grenade::startFuse()
{
	fuseStart = static_cast<std::uint32_t>(lumora::os::Timer::getTime());
}

void Grenade::explode(bool showEffect)
{
	detonate(kExplosionSound, showEffect, false);
}

void Grenade::onContact(physics::b2Shape* shape, const lumora::core::vector3df& normal)
{
	if (!isReactiveContact(shape) || isExploded() || body == nullptr)
		return;
	const physics::b2Vec2 v = body->GetLinearVelocity();
	const float length = std::sqrt(v.x * v.x + v.y * v.y);
	const float restitution = body->GetShapeList() != nullptr ? body->GetShapeList()->GetRestitution() : kRestitution;
	body->SetLinearVelocity(
		physics::b2Vec2((v.x - normal.X * length) * restitution, (v.y - normal.Y * length) * restitution));
}

void Grenade::updateFrame(int frameMs)
{
	if (inFlight != 0 && !isExploded())
	{
		lumora::core::vector3df at;
		const float ground = advanceArc(frameMs, at);
		if (at.Z <= ground)
		{
			// A bounce: the slow fall of under a unit per ms does not lift it again, and the
			// ground keeps taking the same share of its roll until it rests.
			if (body != nullptr)
			{
				const float restitution =
					body->GetShapeList() != nullptr ? body->GetShapeList()->GetRestitution() : kRestitution;
				const physics::b2Vec2 v = body->GetLinearVelocity();
				body->SetLinearVelocity(physics::b2Vec2(v.x * restitution, v.y * restitution));
			}
			// The fraction is cut before the share is taken: a fall of 3.7 gives 3, then 1.62
			// upwards.
			verticalSpeed = std::trunc(std::fabs(verticalSpeed)) * kRestitution;
			at.Z = ground + 1.0f;
		}
		setPosition(at);
		const std::uint32_t now = static_cast<std::uint32_t>(lumora::os::Timer::getTime());
		// The unsigned difference survives a clock wrap. Without a weapon lifetime() is 0, so any
		// elapsed millisecond bursts it.
		if (now - fuseStart > lifetime())
			explode(true);
	}
	endFrame();
}
