/*
 * Keeps the player's character at the height of the vehicle roof it stands on. Each call first
 * resets the minimum height in the character's body records, then goes through the given vehicles.
 * For the one named by the character's roofVehicle, a vertical segment against the collision mesh
 * either gives the height again or, on a miss, ends the standing state and refilters the
 * character's shapes. The reset has to come before the loop, because the loop writes a height only
 * on a hit.
 */
#include <physics/Box2D.h>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/World/BodyRecord.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsUpdatePairs.h"

namespace physics_update_roof
{
void setMinHeight(PhysicAttributes& physics, float height)
{
	for (int i = 0; i < physics.recordCount; ++i)
		physics.records[i].minHeight = height;
}

bool overlapsXY(const lumora::core::aabbox3df& a, const lumora::core::aabbox3df& b)
{
	// Z is left out, so a character well above the vehicle still passes; edges that just touch
	// count as overlapping.
	return a.MinEdge.X <= b.MaxEdge.X && b.MinEdge.X <= a.MaxEdge.X && a.MinEdge.Y <= b.MaxEdge.Y && b.MinEdge.Y <= a.MaxEdge.Y;
}
} // namespace physics_update_roof

void PhysicsUpdatePairs::keepPlayerOnRoofs(const std::vector<LevelObject*>& vehicles)
{
	using namespace physics_update_roof;
	Player* player = Player::currentPlayer;
	auto* character = player != nullptr ? dynamic_cast<Character*>(player->getCharacter()) : nullptr;
	if (character == nullptr)
		return;
	// A seated character returns before the reset below, so its records keep the heights they had.
	if (character->vehicle != nullptr && (character->flags & (Character::kDriverFlag | Character::kPassengerFlag)) != 0)
		return;
	PhysicAttributes* physics = character->getPhysicAttributes();
	physics::b2Body* body = character->getPhysicsBody();
	if (body == nullptr || physics == nullptr || physics->records == nullptr)
		return;
	// Without this reset, a height from an earlier call would outlast the roof it came from.
	setMinHeight(*physics, physics_sentinel::kNoFloor);
	const lumora::core::aabbox3df* own = character->getBoundingBox();
	if (own == nullptr)
		return;
	for (LevelObject* object : vehicles)
	{
		auto* vehicle = dynamic_cast<Vehicle*>(object);
		if (vehicle == nullptr || vehicle->hasCollisionMesh == 0 || vehicle->getPhysicsBody() == nullptr ||
			vehicle->getDriver() != nullptr)
			continue;
		const lumora::core::aabbox3df& bounds = vehicle->collisionMesh.getBoundingBox();
		if (!overlapsXY(bounds, *own))
			continue;
		if (character->onVehicleRoof == 0 || character->climbing != 0 || character->roofVehicle != vehicle)
			continue;
		const lumora::core::vector3df p = character->getPosition();
		const bool over = p.X >= bounds.MinEdge.X && p.X <= bounds.MaxEdge.X && p.Y >= bounds.MinEdge.Y && p.Y <= bounds.MaxEdge.Y;
		float fraction = 0.0f;
		lumora::core::vector3df hit;
		// The segment starts at the top of the character's box and ends 100 units below the mesh:
		// a box top of 250 and a mesh bottom of 40 give 250 down to -60. A surface above the
		// character's head is therefore not hit.
		if (over &&
			vehicle->collisionMesh.intersectSegment(lumora::core::vector3df(p.X, p.Y, own->MaxEdge.Z),
				lumora::core::vector3df(p.X, p.Y, bounds.MinEdge.Z - 100.0f), fraction, hit) &&
			hit.Z > physics_sentinel::kNoFloor)
		{
			setMinHeight(*physics, hit.Z);
			continue;
		}
		// Both fields are cleared before the refilter, which makes Box2D decide again on the pairs
		// of the character's shapes.
		character->onVehicleRoof = 0;
		character->roofVehicle = nullptr;
		if (physics::b2World* world = PhysicAttributes::world())
			for (physics::b2Shape* shape = body->GetShapeList(); shape != nullptr; shape = shape->GetNext())
				world->Refilter(shape);
	}
}
