// The best hostile target, the nearest vehicle a character may take, and the request to enter one.

#include <cmath>
#include <typeinfo>

#include "Game/Characters/Character.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/AI/NPC.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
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

//! The object as a character, or none. The classes the game builds are told by their type
//! record's address, which is far cheaper than a cast through two bases; any other goes the long way.
Character* characterOf(LevelObject* object)
{
	const std::type_info& type = typeid(*object);
	if (&type == &typeid(NPC) || &type == &typeid(Player) || &type == &typeid(Character))
		return static_cast<Character*>(object);
	return dynamic_cast<Character*>(object);
}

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

//! What the asker brings to every candidate's value, read once per search.
struct SAsker
{
	lumora::core::vector3df at;
	lumora::core::vector3df ahead;
	float range2 = 0.0f;
};

SAsker askerOf(Character& asker)
{
	SAsker out;
	out.at = asker.getPosition();
	out.ahead = asker.getDirection();
	const Weapon* held = asker.getWeapon();
	out.range2 = held != nullptr ? static_cast<float>(held->getRangeSquared()) : 0.0f;
	return out;
}

float valueOf(Character& asker, const SAsker& from, Character& candidate)
{
	const lumora::core::vector3df offset = candidate.getPosition() - from.at;
	const float length2 = offset.getLengthSQ();
	if (!std::isfinite(length2))
		return 0.0f;
	// A candidate at this very position counts as one unit away, facing neither way: the value
	// stays finite. Otherwise range2 / d2 x (facing + 1), with facing = dot / length.
	const float d2 = length2 >= 1.0f ? length2 : 1.0f;
	const float score = asker.scoreTarget(&candidate);
	float value = from.range2 * score / d2;
	if (length2 > 0.0f)
	{
		const float length = std::sqrt(length2);
		value = from.range2 * score * (from.ahead.dotProduct(offset) + length) / (length * d2);
	}
	return std::isfinite(value) ? value : 0.0f;
}
} // namespace charactertargetchoice

float Character::targetValue(Character* candidate)
{
	using namespace charactertargetchoice;
	return candidate != nullptr ? valueOf(*this, askerOf(*this), *candidate) : 0.0f;
}

Character* Character::findHostileTarget()
{
	using namespace charactertargetchoice;
	const FactionsManager* factions = FactionsManager::getInstance();
	const SAsker from = askerOf(*this);
	Character* best = nullptr;
	float bestValue = 0.0f;
	// Candidates are valued as they are met, so nothing is gathered and nothing allocated.
	auto consider = [&](Character* candidate) {
		const float value = valueOf(*this, from, *candidate);
		if (best == nullptr || value > bestValue)
		{
			best = candidate;
			bestValue = value;
		}
	};
	if (GameObjectManager* manager = GameObjectManager::getInstance())
	{
		for (LevelObject* object = manager->getFirstObject(GameObjectManager::kActive); object != nullptr;
			 object = object->next)
		{
			if (object == this || !LevelObject::isCharacterCategory(object->getCategory()))
				continue;
			Character* candidate = characterOf(object);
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
