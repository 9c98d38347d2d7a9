/*
 * Turns the contact-pair list into the heights that objects stand on, duck under or float at.
 * updatePairs refreshes each pair, unlinks those that have parted and lets applyPair write the
 * rest into the object's body records, where record 0 is the object and record j + 1 is wheel j.
 * The wheel, refilter and mesh passes then build on those results. The list is a ring closed by a
 * sentinel, so each walk ends on meeting the head again. World units are 100 to one Box2D unit.
 */
#include "Game/World/PhysicsUpdatePairs.h"

#include <cmath>

#include <physics/Box2D.h>

#include "Game/Characters/Character.h"
#include "Game/Vehicles/Boat.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/Vehicles/WheelRecord.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/ContactPairList.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ObjectTypes.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/PhysicsBodyData.h"
#include "lumora/scene/CBatchMesh.h"
#include "lumora/scene/ISceneNode.h"

namespace physics_update_pairs
{
constexpr int kWaterKind = 10;

// A box holds its lowest x, y, z in 0 to 2 and its highest in 3 to 5. Height is ignored, and
// touching edges are not apart: x ranges 0..2 and 2..3 still count as overlapping.
bool apart(const float s[6], const float o[6])
{
	return s[0] > o[3] || s[1] > o[4] || s[3] < o[0] || s[4] < o[1];
}

bool inWater(Character& character)
{
	const PhysicAttributes* physics = character.getPhysicAttributes();
	return physics != nullptr && physics->records != nullptr && physics->recordCount > 0 &&
		physics->records[0].navGroup == Character::specialNavGroup;
}

//! Point of body record i: the object's position for 0, wheel i - 1's contact point after.
bool recordPoint(LevelObject& object, Vehicle* vehicle, int record, lumora::core::vector3df& point)
{
	if (record == 0)
	{
		point = object.getPosition();
		return true;
	}
	// Record 1 belongs to wheel 0. An object that is no vehicle has no point beyond record 0.
	const WheelRecord* wheel = vehicle != nullptr ? vehicle->getWheel(record - 1) : nullptr;
	if (wheel == nullptr)
		return false;
	point = wheel->contactPoint;
	return true;
}

float segmentCentreZ(std::int32_t segment)
{
	lumora::scene::CBatchMesh* mesh = GS3DStuff::GetLevelBatchMesh();
	// 0 when there is no mesh or segment, the value the player's climb rule reads as no water
	// level.
	return mesh != nullptr && segment >= 0 ? mesh->getBatchSegmentCenter(std::uint32_t(segment)).Z : 0.0f;
}
} // namespace physics_update_pairs

bool PhysicsUpdatePairs::takesHeights(LevelObject* object)
{
	if (object == nullptr)
		return false;
	const int category = ContactPairList::categoryOf(object);
	if (ContactPairList::isVehicleObject(object) || isProjectileCategory(category))
		return true;
	if (!ContactPairList::isCharacterObject(object))
		return false;
	auto* character = dynamic_cast<Character*>(object);
	// During a climb the character's floor and ceiling are left alone, so the obstacle being
	// climbed does not change them.
	return character != nullptr && character->turnedAway == 0 && character->climbHigh == 0 && character->climbLow == 0 &&
		character->climbSpecial == 0; // the climb out of water
}

PhysicsUpdatePairs::STopPlane PhysicsUpdatePairs::topPlane(const SContactPair& pair)
{
	return STopPlane{pair.topPlane[0], pair.topPlane[1], pair.topPlane[2]};
}

// x and y are in Box2D units, the result in world units. With a = 50, b = 0 and c = 200, the
// height at x = 3 is 350.
float PhysicsUpdatePairs::topHeightAt(const SContactPair& pair, float x, float y)
{
	const STopPlane plane = topPlane(pair);
	return plane.a * x + plane.b * y + plane.c;
}

void PhysicsUpdatePairs::updatePairs()
{
	SContactPair* head = ContactPairList::head();
	if (head == nullptr || head->next == nullptr)
		return;
	for (SContactPair* pair = head->next; pair != head;)
	{
		// Read before the pair can be removed, since its links cannot be relied on afterwards.
		SContactPair* next = pair->next;
		ContactPairList::shapeBox(pair->objectShape, pair->objectBox);
		// A static side with an owner may have moved; level geometry keeps the top it was met with.
		if (ContactPairList::ownerOf(pair->staticShape) != nullptr)
		{
			ContactPairList::shapeBox(pair->staticShape, pair->staticBox);
			ContactPairList::refreshTop(*pair);
		}
		if (physics_update_pairs::apart(pair->staticBox, pair->objectBox))
		{
			ContactPairList::remove(pair);
			pair = next;
			continue;
		}
		const int kind = ContactPairList::segmentKind(*pair);
		// Slabs and water skip this: neither has a floor or ceiling side to choose.
		if (pair->slab == 0 && kind != physics_update_pairs::kWaterKind)
			ContactPairList::updateFloorAndCeiling(*pair, true);
		applyPair(*pair, kind);
		pair = next;
	}
}

void PhysicsUpdatePairs::applyPair(const SContactPair& pair, int kind)
{
	using namespace physics_update_pairs;
	LevelObject* object = ContactPairList::ownerOf(pair.objectShape);
	PhysicAttributes* physics = object != nullptr ? object->getPhysicAttributes() : nullptr;
	if (physics == nullptr || physics->records == nullptr)
		return;
	const PhysicsBodyData* data = ContactPairList::bodyDataOf(pair.staticShape);
	const physics::b2XForm form = pair.staticShape->GetBody()->GetXForm();
	const bool eligible = takesHeights(object);
	// True when the static shape acts as a floor for the object, false when it hangs over it as a
	// ceiling.
	const bool below = pair.bottomless != 0 || pair.slab != 0;
	Vehicle* vehicle = ContactPairList::isVehicleObject(object) ? dynamic_cast<Vehicle*>(object) : nullptr;
	const STopPlane plane = topPlane(pair);
	const bool sloped = ContactPairList::slopedSlab(pair);
	const float(&normal)[3] = pair.topNormal;
	for (int i = 0; i < physics->recordCount; ++i)
	{
		lumora::core::vector3df p;
		if (!recordPoint(*object, vehicle, i, p) || !std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(p.Z))
			continue;
		const physics::b2Vec2 q(p.X * 0.01f, p.Y * 0.01f);
		// Tested for each record, so a vehicle halfway onto a slab gets the new floor only under
		// the wheels that are over it.
		if (!pair.staticShape->TestPoint(form, q))
			continue;
		BodyRecord& record = physics->records[i];
		if (kind == kWaterKind)
		{
			bool afloat = false;
			if (vehicle != nullptr)
				afloat = vehicle->isOnWater();
			else if (auto* character = ContactPairList::isCharacterObject(object) ? dynamic_cast<Character*>(object) : nullptr)
				afloat = inWater(*character);
			if (afloat && data != nullptr)
				physics->waterLevel = segmentCentreZ(data->segment);
			// Water is dealt with before the eligibility test, so a climbing character still gets
			// its water level. It never sets a floor or ceiling.
			continue;
		}
		if (!eligible)
			continue;
		const float h = plane.a * q.x + plane.b * q.y + plane.c;
		if (below)
		{
			// The highest step accepted: 100 units above the point for a vehicle, the middle of
			// the box for others. A box from 0 to 180 gives 90, so a top at 120 is not taken as a
			// floor.
			const float limit = vehicle != nullptr ? p.Z + 100.0f : (pair.objectBox[2] + pair.objectBox[5]) * 0.5f;
			// The highest floor within the limit wins, whatever the order of the pairs. Written
			// with negations, the test also turns away a NaN height.
			if (!(h > record.floor) || !(h < limit))
				continue;
			for (float& corner : record.support)
				corner = 0.0f;
			if (pair.staticShape->GetType() == physics::e_polygonShape && data != nullptr)
			{
				const auto* polygon = static_cast<const physics::b2PolygonShape*>(pair.staticShape);
				const physics::b2Vec2 at = pair.staticShape->GetBody()->GetPosition();
				const float heights[3] = {data->height0, data->height1, data->height2};
				// The first three corners, each as x, y and height, are enough to define a plane.
				for (int c = 0; c < 3 && c < polygon->GetVertexCount(); ++c)
				{
					record.support[c * 3] = polygon->GetVertices()[c].x + at.x;
					record.support[c * 3 + 1] = polygon->GetVertices()[c].y + at.y;
					record.support[c * 3 + 2] = heights[c];
				}
			}
			// A ramp's support is its plane, read afresh wherever the wheel rolls on it.
			record.supportIsSlab = pair.slab != 0 && !sloped ? 1 : 0;
			record.floor = h;
			// Shared by all records, so it ends up with the floor accepted last, while each record
			// keeps its own.
			physics->floor = h;
			for (int k = 0; k < 3; ++k)
				record.normal[k] = physics->floorNormal[k] = normal[k];
		}
		else if (h < record.ceiling && p.Z < h)
		{
			// Room from the object's position up to its top, plus 15. With the position at 0, the
			// top at 180 and a ceiling at 250, the margin is 195 and the record's ceiling becomes
			// 55, the highest the position may go.
			float margin = pair.objectBox[5] - p.Z + 15.0f;
			if (ContactPairList::categoryOf(object) == EOT_BOAT)
				if (auto* boat = dynamic_cast<Boat*>(object))
					margin = float(boat->recordValue);
			record.ceiling = h - margin;
			for (int k = 0; k < 3; ++k)
				record.ceilingNormal[k] = normal[k];
			// The raw height, without the margin that went into the record's ceiling.
			physics->ceiling = h;
		}
	}
}

void PhysicsUpdatePairs::liftWheels(const std::vector<LevelObject*>& vehicles)
{
	for (LevelObject* object : vehicles)
	{
		auto* vehicle = dynamic_cast<Vehicle*>(object);
		PhysicAttributes* physics = vehicle != nullptr ? vehicle->getPhysicAttributes() : nullptr;
		if (physics == nullptr || physics->records == nullptr)
			continue;
		float sum = 0.0f;
		int wheels = 0;
		for (int j = 0; j < vehicle->wheelCount; ++j)
		{
			WheelRecord* wheel = vehicle->getWheel(j);
			if (wheel == nullptr)
				continue;
			// Wheels are only ever raised to their floor, never lowered.
			if (j + 1 < physics->recordCount && physics->records[j + 1].floor > wheel->contactPoint.Z)
				wheel->contactPoint.Z = physics->records[j + 1].floor;
			sum += wheel->contactPoint.Z;
			++wheels;
		}
		lumora::scene::ISceneNode* node = vehicle->getBodyNode();
		if (node == nullptr || wheels == 0)
			continue;
		const lumora::core::vector3df at = vehicle->getPosition();
		// The body sits at the mean wheel height less the wheel centroid's. Wheels at 10, 10, 30
		// and 30 with a centroid of 5 put it at 15.
		node->setPosition(lumora::core::vector3df(at.X, at.Y, sum / float(wheels) - vehicle->wheelCentroidWorld.Z));
		node->updateAbsolutePosition(false);
	}
}

void PhysicsUpdatePairs::refilterPairs()
{
	physics::b2World* world = PhysicAttributes::world();
	SContactPair* head = ContactPairList::head();
	if (world == nullptr || head == nullptr || head->next == nullptr)
		return;
	for (SContactPair* pair = head->next; pair != head; pair = pair->next)
	{
		const bool want = ContactPairList::segmentKind(*pair) == physics_update_pairs::kWaterKind || ContactPairList::pairCollides(*pair);
		// Only a changed answer is worth a refilter, which makes the world look for the shape's
		// contacts again.
		if (want == (pair->collide != 0))
			continue;
		// Stored before the refilter, so the pair already holds the new answer when the world asks
		// again.
		pair->collide = want ? 1 : 0;
		world->Refilter(pair->staticShape);
	}
}

void PhysicsUpdatePairs::moveCollisionMeshes(const std::vector<LevelObject*>& vehicles)
{
	for (LevelObject* object : vehicles)
	{
		auto* vehicle = dynamic_cast<Vehicle*>(object);
		lumora::scene::ISceneNode* node = vehicle != nullptr ? vehicle->getBodyNode() : nullptr;
		if (node == nullptr || vehicle->hasCollisionMesh == 0)
			continue;
		// Without a parent the relative transformation is already the world one. With a parent,
		// the product is built here from the parent's absolute transformation, so the node's own
		// absolute one need not be current.
		lumora::core::CMatrix4<float> frame = node->getRelativeTransformation();
		if (lumora::scene::ISceneNode* parent = node->getParent())
			lumora::core::CMatrix4<float>::setAffineProduct(parent->getAbsoluteTransformation(), node->getRelativeTransformation(), frame);
		vehicle->collisionMesh.transform(frame);
	}
}
