/*
 * Flies a throw whose ground track belongs to the physics body while the height is integrated
 * here. computeArc chooses the starting vertical speed from the target or the throw distance, and
 * advanceArc then steps height and speed each call. A target counts only if it was set before
 * computeArc runs.
 */
#include "Game/Weapon/ThrownProjectile.h"

#include <cmath>

#include "Game/Characters/Character.h"
#include "Game/Weapon/Weapon.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"

ThrownProjectile::ThrownProjectile() = default;

void ThrownProjectile::setTargetPosition(const lumora::core::vector3df& position)
{
	// A NaN distance would slip past the reach test in computeArc, since comparing with NaN gives
	// false.
	if (!std::isfinite(position.X) || !std::isfinite(position.Y) || !std::isfinite(position.Z))
	{
		hasTarget = 0;
		return;
	}
	targetPosition = position;
	hasTarget = 1;
}

lumora::core::vector3df ThrownProjectile::startOf(const lumora::core::vector3df& start) const
{
	if (std::isfinite(start.X) && std::isfinite(start.Y) && std::isfinite(start.Z))
		return start;
	lumora::os::Printer::logf(lumora::ELL_ERROR, "thrown projectile: refused a start that is not finite; it leaves from where it is");
	return getPosition();
}

void ThrownProjectile::computeArc(const lumora::core::vector3df& start, float modelScale)
{
	if (weapon != nullptr && weapon->getRange() >= 0 &&
		throwDistance > static_cast<std::uint32_t>(weapon->getRange()))
		throwDistance = static_cast<std::uint32_t>(weapon->getRange());
	// Half the flight in ms: the time to the top of the arc.
	float arcTime = 0.0f;
	const float twiceSpeed = 2.0f * static_cast<float>(speed);
	if (hasTarget != 0)
	{
		// Reach and drop are measured from the thrower, while the height starts at the throw's
		// start point.
		const lumora::core::vector3df from = owner != nullptr ? owner->getPosition() : start;
		const float dx = targetPosition.X - from.X;
		const float dy = targetPosition.Y - from.Y;
		const float distance = std::sqrt(dx * dx + dy * dy);
		if (static_cast<float>(throwDistance) < distance)
			hasTarget = 0;
		else
		{
			// With speed 10 and 600 units to go, 600 / 20 * 10 gives 300 ms, and 300 / 300 a rise
			// of 1 unit per ms.
			arcTime = speed > 0 ? distance / twiceSpeed * 10.0f : 0.0f;
			// The drop from the thrower to the target is spread over the whole flight; a target
			// straight below has no flight to spread it over.
			verticalSpeed = arcTime / gravity;
			// Gravity cancels out, leaving minus drop / (2 * arcTime): a drop of 60 over 600 ms
			// takes 0.1 off the speed.
			if (arcTime > 0.0f)
				verticalSpeed += ((from.Z - targetPosition.Z) / gravity) / (-2.0f * arcTime / gravity);
		}
	}
	if (hasTarget == 0)
	{
		arcTime = speed > 0 ? static_cast<float>(throwDistance) / twiceSpeed * 10.0f : 0.0f;
		verticalSpeed = arcTime / gravity;
	}
	height = start.Z;
	direction.Z = 0.0f;
	if (lumora::scene::ISceneNode* node = getSceneNode())
		node->setScale(lumora::core::vector3df(modelScale, modelScale, modelScale));
}

float ThrownProjectile::advanceArc(int frameMs, lumora::core::vector3df& at)
{
	const float dt = static_cast<float>(frameMs);
	// The height moves by the old speed before gravity reduces it for the next step.
	height += verticalSpeed * dt;
	verticalSpeed -= dt / gravity;
	at = flatPosition();
	at.Z = height;
	return groundHeight(at);
}
