/*
 * Deals one burst of area damage in front of a holder. A box query on the physics world gathers
 * candidate shapes, and the object behind each is filtered by owner, alliance, distance and angle
 * before it is hurt and set alight. Damage fades linearly from full at the given position to
 * nothing at the range. Weapon::shoot calls it for type 10 weapons with the holder's own position
 * and direction.
 */
#include <cmath>

#include "Game/Characters/Character.h"
#include "Game/Characters/FactionsManager.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Weapon/Weapon.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "physics/b2Body.h"
#include "physics/b2Shape.h"
#include "physics/b2World.h"

using lumora::core::vector3df;

namespace weaponcone
{
constexpr int kMaxShapes = 100;
constexpr float kPhysicsScale = 0.01f;
constexpr double kPi = 3.14159265;
//! Nearer than this an object has no direction from the holder: the cone cannot tell where it is.
constexpr float kNoDirection = 1e-3f;
} // namespace weaponcone

void Weapon::coneAttack(Character* holder, const vector3df& position, const vector3df& direction, float coneRange,
						float angleDegrees, int damage)
{
	physics::b2World* world = PhysicAttributes::world();
	if (world == nullptr || !(coneRange > 0.0f) || !std::isfinite(coneRange))
		return;
	// The box is a square in physics units, a hundredth of the game's, and leaves Z out: range 500
	// around X 1000 spans 5 to 15.
	physics::b2AABB box;
	box.lowerBound.Set((position.X - coneRange) * weaponcone::kPhysicsScale,
					   (position.Y - coneRange) * weaponcone::kPhysicsScale);
	box.upperBound.Set((position.X + coneRange) * weaponcone::kPhysicsScale,
					   (position.Y + coneRange) * weaponcone::kPhysicsScale);
	physics::b2Shape* shapes[weaponcone::kMaxShapes];
	const int found = world->Query(box, shapes, weaponcone::kMaxShapes);
	// An object is hit when the cosine of its angle off the axis exceeds this, so angleDegrees
	// runs from the axis to the edge: 30 covers 60 degrees in all. The comparison holds only while
	// direction has unit length.
	const double threshold = std::cos(static_cast<double>(angleDegrees) * weaponcone::kPi / 180.0);
	const bool holderIsCharacter = holder != nullptr && isCharacterCategory(holder->getCategory());
	// A body of several shapes burns once: only those are remembered.
	physics::b2Body* multiShape[weaponcone::kMaxShapes];
	int multiCount = 0;
	for (int i = 0; i < found && i < weaponcone::kMaxShapes; ++i)
	{
		if (shapes[i] == nullptr)
			break;
		physics::b2Body* body = shapes[i]->GetBody();
		const auto* data = body != nullptr ? static_cast<const PhysicsBodyData*>(body->GetUserData()) : nullptr;
		LevelObject* object = data != nullptr ? data->owner : nullptr;
		if (object == nullptr || object == holder || !object->isEnabled())
			continue;
		// Only a body with a second shape can come up twice in the query, so the others skip the
		// search. multiShape cannot overflow, since it gains at most one entry per shape visited.
		if (body->GetShapeList() != nullptr && body->GetShapeList()->GetNext() != nullptr)
		{
			bool seen = false;
			for (int j = 0; j < multiCount && !seen; ++j)
				seen = multiShape[j] == body;
			if (seen)
				continue;
			multiShape[multiCount++] = body;
		}
		auto* character = isCharacterCategory(object->getCategory()) ? dynamic_cast<Character*>(object) : nullptr;
		if (holderIsCharacter && character != nullptr &&
			FactionsManager::getInstance()->areAllies(character->faction, holder->faction))
			continue;
		vector3df toObject = object->getPosition() - position;
		const float distance = toObject.getLength();
		if (distance < weaponcone::kNoDirection)
			continue;
		toObject /= distance;
		if (static_cast<double>(toObject.dotProduct(direction)) <= threshold)
			continue;
		// At range 400 an object 100 away gets a share of 0.75, so 20 damage becomes 15. The box's
		// corners lie beyond the range, where the share would turn negative without the clamp.
		float share = (coneRange - distance) / coneRange;
		share = share < 0.0f ? 0.0f : share > 1.0f ? 1.0f : share;
		object->applyDamage(static_cast<int>(static_cast<float>(damage) * share), 4, holder);
		if (character != nullptr)
		{
			if (character->burning == 0)
				character->startBurning();
		}
		else if (object->getCategory() >= 3 && object->getCategory() <= 6)
		{
			if (auto* vehicle = dynamic_cast<Vehicle*>(object))
				vehicle->setBurning(1);
		}
	}
}
