// Putting a character at once on a free point of the navigation mesh near a point: the car rental
// puts the new car where the player stood and him beside it.
#include <cmath>

#include "Game/Characters/Character.h"
#include "Game/World/BodyRecord.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/core/aabbox3d.h"

namespace charactergridwarp
{
//! Rings round the point tried in turn, nearest first, eight directions each.
constexpr float kRings[] = {300.0f, 450.0f, 600.0f, 900.0f};
constexpr int kDirections = 8;
//! Room the character's body needs beyond another object's footprint.
constexpr float kBodyRoom = 40.0f;
constexpr int kProximityCategory = 9;

float groundDistanceSquared(const lumora::core::vector3df& a, const lumora::core::vector3df& b)
{
	const float dx = a.X - b.X, dy = a.Y - b.Y;
	return dx * dx + dy * dy;
}

//! No enabled object of the active list (but the character and proximity objects) covers the
//! point: its footprint is a circle over its bounding box's ground diagonal.
bool pointIsFree(const Character& self, const lumora::core::vector3df& at)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return true;
	for (LevelObject* o = objects->getFirstObject(GameObjectManager::kActive); o != nullptr; o = o->next)
	{
		if (o == &self || !o->isEnabled() || o->getCategory() == kProximityCategory)
			continue;
		float reach = kBodyRoom;
		if (const lumora::core::aabbox3df* box = o->getBoundingBox())
		{
			const lumora::core::vector3df extent = box->MaxEdge - box->MinEdge;
			reach += 0.5f * std::sqrt(extent.X * extent.X + extent.Y * extent.Y);
		}
		if (groundDistanceSquared(o->getPosition(), at) < reach * reach)
			return false;
	}
	return true;
}

//! The walkable triangle under the point (roads, walkways, junctions), its group and ground height.
bool walkableTriangleAt(const lumora::core::vector3df& at, BodyRecord& record, float& ground)
{
	const NavMesh& mesh = PhysicAttributes::navMesh();
	const float point[3] = {at.X, at.Y, at.Z};
	if (!mesh.locate(record, point))
		return false;
	bool walkable = false;
	for (int kind : {NavMesh::ENK_ROAD, NavMesh::ENK_WALKWAY, NavMesh::ENK_SECOND_WALKWAY, NavMesh::ENK_JUNCTION})
		walkable = walkable || (record.navGroup >= 0 && mesh.groupOfKind(kind) == record.navGroup);
	return walkable && NavMesh::planeHeight(record.corners, at.X, at.Y, ground);
}
} // namespace charactergridwarp

void Character::warpToGridPoint(const lumora::core::vector3df& point, int)
{
	using namespace charactergridwarp;
	// Beside the character first (to his left), so a rental puts him at the side of the car.
	lumora::core::vector3df first(1.0f, 0.0f, 0.0f);
	const lumora::core::vector3df facing = getDirection();
	if (facing.X * facing.X + facing.Y * facing.Y > 0.0f)
		first = lumora::core::vector3df(-facing.Y, facing.X, 0.0f).normalize();
	for (float ring : kRings)
		for (int i = 0; i < kDirections; ++i)
		{
			const float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(kDirections);
			const lumora::core::vector3df along(first.X * std::cos(angle) - first.Y * std::sin(angle),
												first.X * std::sin(angle) + first.Y * std::cos(angle), 0.0f);
			lumora::core::vector3df at = point + along * ring;
			BodyRecord record{};
			float ground = 0.0f;
			if (!walkableTriangleAt(at, record, ground) || !pointIsFree(*this, at))
				continue;
			at.Z = ground;
			setPosition(at);
			if (physicAttributes != nullptr && physicAttributes->recordCount > 0)
			{
				const float placed[3] = {at.X, at.Y, at.Z};
				physicAttributes->setNavTriangle(record.navGroup, record.navTriangle, placed);
			}
			return;
		}
	// No free walkable point near: the character stays where it is.
}
