// The best hostile target, the nearest vehicle a character may take, and the request to enter one.

#include <cmath>

#include "Game/Kestrane/Character.h"
#include "Game/Kestrane/FactionsManager.h"
#include "Game/Kestrane/Vehicle/Vehicle.h"
#include "Game/Weapon/Weapon.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicsBodyData.h"
#include "physics/b2Body.h"
#include "physics/b2Shape.h"

namespace charactertargetchoice
{
//! The sight line to a vehicle runs this far above both positions.
constexpr float kSightLift = 50.0f;

bool named(const LevelObject& object)
{
	return object.getName() != nullptr && object.getName()[0] != '\0';
}

//! The first shape a ray met belongs to the object's body.
bool shapeOf(physics::b2Shape* shape, const LevelObject* object)
{
	if (shape == nullptr)
		return false;
	const auto* data = static_cast<const PhysicsBodyData*>(shape->GetBody()->GetUserData());
	return data != nullptr && data->owner == object;
}

//! A vehicle that is taken: a driver at the wheel, or a police escort waiting by it.
bool occupied(const Vehicle& vehicle)
{
	return vehicle.getDriver() != nullptr || isPoliceFast(vehicle.getReservedBy());
}
} // namespace charactertargetchoice

float Character::targetValue(Character* candidate)
{
	const Weapon* held = getWeapon();
	const double range2 = held != nullptr ? static_cast<double>(held->getRangeSquared()) : 0.0;
	const lumora::core::vector3df offset = candidate->getPosition() - getPosition();
	const double length2 = static_cast<double>(offset.getLengthSQ());
	// A candidate at this very position counts as one unit away: the value stays finite.
	const double d2 = length2 >= 1.0 ? length2 : 1.0;
	double facing = 0.0;
	if (length2 > 0.0 && std::isfinite(length2))
	{
		const lumora::core::vector3df ahead = getDirection();
		facing = static_cast<double>(ahead.dotProduct(offset)) / std::sqrt(length2);
	}
	const double value = range2 / d2 * (facing + 1.0) * static_cast<double>(scoreTarget(candidate));
	return std::isfinite(value) ? static_cast<float>(value) : 0.0f;
}

Character* Character::findHostileTarget()
{
	const FactionsManager* factions = FactionsManager::getInstance();
	Character* best = nullptr;
	float bestValue = 0.0f;
	// Candidates are valued as they are met, so nothing is gathered and nothing allocated.
	auto consider = [&](Character* candidate) {
		const float value = targetValue(candidate);
		if (best == nullptr || value > bestValue)
		{
			best = candidate;
			bestValue = value;
		}
	};
	if (GameObjectManager* manager = GameObjectManager::getInstance())
	{
		for (LevelObject* object = manager->getFirstObject(GameObjectManager::kActive); object != nullptr;
			 object = GameObjectManager::getNext(object))
		{
			if (object == this || !LevelObject::isCharacterCategory(object->getCategory()))
				continue;
			auto* candidate = dynamic_cast<Character*>(object);
			if (candidate == nullptr || !candidate->isTargetable())
				continue;
			if (factions != nullptr && factions->areAllies(faction, candidate->faction))
				continue;
			if (isHostileTo(candidate))
				consider(candidate);
		}
	}
	if (!isPlayerCategory())
	{
		Character* player = playerCharacter();
		if (player != nullptr && player != this && isHostileTo(player))
			consider(player);
	}
	return best;
}

LevelObject* Character::findNearestVehicle(bool forbidOccupied)
{
	using namespace charactertargetchoice;
	GameObjectManager* manager = GameObjectManager::getInstance();
	if (manager == nullptr)
		return nullptr;
	const bool police = isPoliceFast(this);
	Character* player = playerCharacter();
	Vehicle* nearest = nullptr;
	float nearestD2 = 0.0f;
	for (LevelObject* object = manager->getFirstObject(GameObjectManager::kActive); object != nullptr;
		 object = GameObjectManager::getNext(object))
	{
		if (!object->isVehicle())
			continue;
		auto* candidate = dynamic_cast<Vehicle*>(object);
		if (candidate == nullptr || candidate->isDead() || candidate->getPhysicsBody() == nullptr)
			continue;
		if (named(*candidate) && candidate != ownVehicle)
			continue;
		if (candidate->getCategory() == EOT_BOAT || candidate->getCategory() == EOT_HELICOPTER)
			continue;
		// Police never take a vehicle somebody holds.
		if (occupied(*candidate) && (forbidOccupied || police || (player != nullptr && candidate->getDriver() == player)))
			continue;
		if (police && !isPolice(candidate))
			continue;
		const float d2 = squaredDistanceTo(candidate);
		if (nearest == nullptr || d2 < nearestD2)
		{
			nearest = candidate;
			nearestD2 = d2;
		}
	}
	if (nearest == nullptr)
		return nullptr;
	const lumora::core::vector3df lift(0.0f, 0.0f, kSightLift);
	const lumora::core::vector3df from = getPosition() + lift;
	const lumora::core::vector3df to = nearest->getPosition() + lift;
	physics::b2Shape* first = nullptr;
	lumora::core::vector3df hit;
	castRay(from, to - from, false, true, false, &hit, nullptr, &first, nullptr);
	return shapeOf(first, nearest) ? nearest : nullptr;
}

void Character::requestEnterVehicle(LevelObject* ride)
{
	if (ride == nullptr)
		return;
	if (charactertargetchoice::named(*ride))
		ownVehicle = ride;
	setVehicleTarget(ride);
	addAIFlags(kAiEnterVehicle);
}
