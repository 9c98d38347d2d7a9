// What damage looks and sounds like from frame to frame: sinking, the burn that ends in the
// explosion, smoke, fire and its loop, the damage texture; and where the vehicle stands to water.
#include "Game/Vehicles/Vehicle.h"

#include "Game/Achievements/Achievements.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Events/GameEvent.h"
#include "Game/Weapon/Lock.h"
#include "Game/Vehicles/VehicleDamageSupport.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/scene/ISceneNode.h"

namespace vehicledamage
{
//! A dead vehicle with a fire burns this long before it explodes.
constexpr int kBurnsBeforeExplodingMs = 5999;

float healthShare(const Vehicle& vehicle)
{
	if (vehicle.maxHealth <= 0)
		return vehicle.health > 0 ? 1.0f : 0.0f;
	return static_cast<float>(vehicle.health) / static_cast<float>(vehicle.maxHealth);
}

void keepFireSound(Vehicle& vehicle)
{
	SoundManager* sounds = SoundManager::getInstance();
	if (sounds == nullptr)
		return;
	const lumora::core::vector3df at = vehicle.getPosition();
	const float position[3] = {at.X, at.Y, at.Z};
	if (vehicle.fireSoundPlaying == 0)
	{
		if (vehicle.fireSoundSuppressed != 0)
			return;
		vehicle.fireSoundSlot = sounds->playSound(kFireSound, position, true, 1.0f, 0, false, 1.0f, nullptr);
		vehicle.fireSoundPlaying = vehicle.fireSoundSlot != -1 ? 1 : 0;
	}
	else
		sounds->setSoundPosition(kFireSound, vehicle.fireSoundSlot, position);
}

void stopFireSound(Vehicle& vehicle)
{
	if (vehicle.fireSoundPlaying != 0 && vehicle.fireSoundSlot >= 0)
		if (SoundManager* sounds = SoundManager::getInstance())
			sounds->stopSound(kFireSound, vehicle.fireSoundSlot, 0.0f);
	vehicle.fireSoundSlot = -1;
	vehicle.fireSoundPlaying = 0;
}

void showDamageTexture(Vehicle& vehicle, float belowShare)
{
	if (vehicle.damageTextureShown != 0 || healthShare(vehicle) >= belowShare)
		return;
	setFirstTexture(vehicle.morphSkinNode != nullptr ? vehicle.morphSkinNode : vehicle.rootNode, vehicle.damageTexture);
	vehicle.damageTextureShown = 1;
}

bool isDamaged(const Vehicle& vehicle)
{
	const float share = healthShare(vehicle);
	return share > 0.0f && share < kDamagedShare;
}

//! Smoke while badly damaged, else the effects and the fire loop stop.
void smokeOrStop(Vehicle& vehicle)
{
	if (vehicle.smokeNode != nullptr && isDamaged(vehicle))
	{
		showEffect(vehicle.smokeNode);
		return;
	}
	stopEffect(vehicle.smokeNode);
	stopEffect(vehicle.fireNode);
	stopFireSound(vehicle);
}

void burn(Vehicle& vehicle)
{
	showEffect(vehicle.fireNode);
	keepFireSound(vehicle);
	showEffect(vehicle.smokeNode);
}
} // namespace vehicledamage

void Vehicle::updateDamage(float frameMs)
{
	using namespace vehicledamage;
	// 1. Over water and below its surface: a stopped vehicle that is not the player's and lies
	// wholly under sinks. Nothing else happens to it in the water.
	if (const PhysicAttributes* attributes = getPhysicAttributes(); attributes != nullptr && attributes->records != nullptr)
	{
		const int waterGroup = PhysicAttributes::navMesh().groupOfKind(NavMesh::ENK_WATER);
		const lumora::core::vector3df at = getPosition();
		const float point[3] = {at.X, at.Y, at.Z};
		for (int i = 0; waterGroup >= 0 && i < attributes->recordCount; ++i)
		{
			if (attributes->records[i].navGroup != waterGroup || at.Z >= attributes->getWaterHeight(point))
				continue;
			const float top = rootNode != nullptr ? rootNode->getBoundingBox().MaxEdge.Z : 0.0f;
			if (!isPlayerVehicle(this) && velocity == lumora::core::vector3df(0.0f, 0.0f, 0.0f) && at.Z + top < 0.0f)
			{
				health = 0;
				wrecked = 1;
				onDriverExit();
				onEvent(0);
				if (EventDispatcher* events = EventDispatcher::getInstance())
					events->sendEvent(VehicleDestroyedEvent(this));
				stopLoopSound();
				fireSoundSuppressed = 1;
				Achievements::onVehicleDestroyed();
			}
			return;
		}
	}

	updateBurnAndSmoke(frameMs);
}

void Vehicle::updateBurnAndSmoke(float frameMs)
{
	using namespace vehicledamage;
	// 2-4. A dead vehicle with a fire burns towards its explosion; a damaged one smokes.
	if (fireNode != nullptr && isDead())
	{
		burnTime += static_cast<std::int32_t>(frameMs);
		if (burnTime > kBurnsBeforeExplodingMs)
		{
			burnTime = 0;
			if (Lock* lock = Lock::peekInstance(); lock != nullptr && lock->getTarget() == this)
				lock->setTarget(nullptr);
			explode(true, true);
		}
		burn(*this);
	}
	else
		smokeOrStop(*this);

	// 5.
	showDamageTexture(*this, kDamagedShare);
}

void Vehicle::updateDamageEffects(float frameMs)
{
	(void)frameMs;
	using namespace vehicledamage;
	if (fireNode != nullptr)
		burn(*this);
	else
		smokeOrStop(*this);
	showDamageTexture(*this, kDamagedShare);
}

bool Vehicle::isBelowWater()
{
	const PhysicAttributes* attributes = getPhysicAttributes();
	if (attributes == nullptr)
		return false;
	const lumora::core::vector3df at = getPosition();
	const float point[3] = {at.X, at.Y, at.Z};
	return at.Z < attributes->getWaterHeight(point);
}

bool Vehicle::isOnWater()
{
	const PhysicAttributes* attributes = getPhysicAttributes();
	const int waterGroup = PhysicAttributes::navMesh().groupOfKind(NavMesh::ENK_WATER);
	return waterGroup >= 0 && attributes != nullptr && attributes->records != nullptr && attributes->recordCount > 0 &&
		   attributes->records[0].navGroup == waterGroup;
}
