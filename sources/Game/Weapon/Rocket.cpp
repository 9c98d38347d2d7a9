#include "Game/Weapon/Rocket.h"

#include <cmath>

#include "lumora/os/Timer.h"
#include "lumora/scene/ISceneNode.h"

namespace rocket
{
//! Below this the launch line is level along x: the rocket keeps its launch height.
constexpr float kFlatY = 1e-6f;
} // namespace rocket

Rocket::Rocket() = default;

Rocket::~Rocket() = default;

void Rocket::launch(const lumora::core::vector3df& launchDirection)
{
	direction = launchDirection;
	// Where the hand holds it now, not where the last frame left it.
	if (lumora::scene::ISceneNode* node = getSceneNode())
		node->updateAbsolutePosition(false);
	launchPosition = getPosition();
	releaseIntoWorld(0.0f, false);
	launchTime = static_cast<std::uint32_t>(lumora::os::Timer::getTime());
}

void Rocket::explode(bool showEffect)
{
	detonate(kExplosionSound, showEffect, false);
}

void Rocket::onContact(physics::b2Shape* shape, const lumora::core::vector3df&)
{
	if (isReactiveContact(shape) && !isExploded())
		explode(true);
}

void Rocket::updateFrame(int)
{
	if (inFlight != 0 && !isExploded())
	{
		lumora::core::vector3df at = flatPosition();
		if (body != nullptr)
		{
			at.Z = launchPosition.Z;
			if (std::fabs(direction.Y) > rocket::kFlatY)
				at.Z += (at.Y - launchPosition.Y) / direction.Y * direction.Z;
			setPosition(at);
		}
		const std::uint32_t now = static_cast<std::uint32_t>(lumora::os::Timer::getTime());
		if (groundHeight(at) >= at.Z)
			explode(true);
		else if (now - launchTime > lifetime())
			explode(false);
	}
	endFrame();
}
