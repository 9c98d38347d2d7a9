// A character struck by a moving vehicle: damage by the impact's speed, the side it was knocked
// from, the driver's shout, and what the player or a bystander makes of it.

#include <cmath>

#include "Core/Application.h"
#include "Game/Achievements/Achievements.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Weapon/Weapon.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"

namespace characterimpact
{
//! At or below this speed (km/h) a vehicle does not hurt; from kHeavyImpact on it knocks down hard.
constexpr float kHarmlessSpeed = 18.0f;
constexpr float kHeavyImpact = 50.0f;
//! The impact velocity is in units per second; its speed is read in km/h.
constexpr double kUnitsPerKm = 1000.0;
constexpr double kSecondsPerHour = 3600.0;
constexpr int kImpactKind = 8;
constexpr int kDriverShout = 4;
constexpr int kPlayerKnockedDown = 13;
constexpr std::int32_t kDriverShoutPause = 2000;
} // namespace characterimpact

void Character::chooseKnockDirection(const lumora::core::vector3df& velocity, bool heavy)
{
	const lumora::core::vector3df facing = getDirection();
	const lumora::core::vector3df side = getSideVector();
	// Ahead, the far side, behind, the near side: the strongest positive push wins, ties the first.
	const float pushes[4] = {-facing.dotProduct(velocity), -side.dotProduct(velocity), facing.dotProduct(velocity),
							 side.dotProduct(velocity)};
	const std::int32_t light[4] = {3, 7, 1, 5};
	int best = -1;
	for (int i = 0; i < 4; ++i)
		if (pushes[i] > 0.0f && (best < 0 || pushes[i] > pushes[best]))
			best = i;
	if (best >= 0)
		knockDirection = light[best] + (heavy ? 1 : 0);
}

void Character::onVehicleImpact(Vehicle* hitBy, const lumora::core::vector3df& velocity)
{
	using namespace characterimpact;
	if (hitBy == nullptr)
		return;
	if (!std::isfinite(velocity.X) || !std::isfinite(velocity.Y) || !std::isfinite(velocity.Z))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "character %s: a vehicle's impact without a finite velocity",
								  getName() != nullptr ? getName() : "");
		return;
	}
	if ((flags & (kFlagBailingOut | kFlagVehicleTransition)) != 0 || lastHitVehicle != nullptr)
		return;
	const double impactSpeed = static_cast<double>(velocity.getLength()) / kUnitsPerKm * kSecondsPerHour;
	if (hitBy->getSpeed() <= kHarmlessSpeed || impactSpeed <= kHarmlessSpeed)
		return;
	// The player takes a third of what a bystander takes.
	const std::int32_t most = getMaxHealth() > 0 ? getMaxHealth() : 0;
	const std::int32_t share = isPlayerCategory() ? 3 : 1;
	const bool heavy = impactSpeed >= kHeavyImpact;
	const std::int32_t amount = heavy ? most / share : most * 3 / (10 * share);
	chooseKnockDirection(velocity, heavy);

	LevelObject* driverObject = hitBy->getDriver();
	auto* driver = dynamic_cast<Character*>(driverObject);
	const auto now = static_cast<std::int32_t>(lumora::os::Timer::getTime());
	if (driver != nullptr && now - driver->lastVoiceTime >= kDriverShoutPause)
	{
		driver->playSoundEffect(kDriverShout);
		driver->lastVoiceTime = now;
	}
	applyDamage(amount, kImpactKind, driverObject);
	lastHitVehicle = hitBy;
	lastAttackTime = 0;

	const bool deep = isInDeepWater();
	if (isPlayerCategory())
	{
		if (!deep)
		{
			if (weapon != nullptr)
				weapon->stopLoopSound();
			fireLoopStopped = 1;
			// The get-up gives the controls back.
			const Application* application = Application::GetInstance();
			if (CControlManager* controls = application != nullptr ? application->GetControlManager() : nullptr)
				controls->lockInput();
		}
		playSoundEffect(kPlayerKnockedDown);
	}
	else
	{
		Achievements::onCharacterHitByVehicle();
		if (driver != nullptr && driver->isPlayer() && getHealth() < 1 && Player::currentPlayer != nullptr)
			Player::currentPlayer->reportKill(this);
	}
	if (deep)
		knockDirection = 0;
}
