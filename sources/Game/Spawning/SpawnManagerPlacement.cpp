// Taking pooled objects out and putting them at a group's place; the police choice; the queries.
#include <algorithm>

#include "Game/Achievements/Achievements.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Spawning/SpawnGroup.h"
#include "Game/Spawning/SpawnKindProfile.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/Vehicles/Vehicle.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/NavMesh.h"
#include "Game/World/PhysicAttributes.h"
#include "Utils/Tweak/GlobalsTweakGroup.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Randomizer.h"

using lumora::core::vector3df;

namespace spawnmanagerplacement
{
// findNearestSpawnPoint compares only the first metatype of a list with these sets, so the order
// within a list matters. The two sets share no value.
constexpr int kSetB[] = {58, 59, 96, 184, 193, 253};
constexpr int kSetA[] = {62, 129};

template <std::size_t N>
bool inSet(const int (&set)[N], int value)
{
	return std::find(std::begin(set), std::end(set), value) != std::end(set);
}

float planeSquared(const vector3df& a, const vector3df& b)
{
	const float dx = a.X - b.X, dy = a.Y - b.Y;
	return dx * dx + dy * dy;
}

//! The list kind's list: 0 and 1 as they are, anything else the inactive list.
int listOf(const LevelObject& object)
{
	// Gives getList one of three known lists, whatever kind the object carries.
	const int kind = object.getListKind();
	return kind == GameObjectManager::kActive || kind == GameObjectManager::kAlwaysUpdated ? kind : GameObjectManager::kInactive;
}

//! The record's navigation values at its place, when the object has a body record.
void placeOnNavigation(LevelObject& object, const SpawnRecord& record)
{
	// Objects without a body record are left alone, as there is nothing to hold the triangle.
	PhysicAttributes* physics = object.getPhysicAttributes();
	if (physics == nullptr || physics->recordCount < 1)
		return;
	const float at[3] = {record.position.X, record.position.Y, record.position.Z};
	physics->setNavTriangle(record.navA, static_cast<std::uint16_t>(record.navB), at);
}

// For these kinds the metatypes come from the record's source point; the others use the group's
// own list.
bool usesPointList(int kind)
{
	return kind == 5 || kind == 16 || kind == 17;
}

// The tweak "Metatype (press L to spawn)" spawns at the player through the spawner.
const bool kTweakSpawnHooked = (GlobalsTweakGroup::SpawnObjectAtPlayer =
									[](int metatype) { SpawnManager::getInstance()->spawnObjectAtPlayer(metatype); },
								true);
} // namespace spawnmanagerplacement
using namespace spawnmanagerplacement;

// Returns the lowest matching slot and leaves the object in it. The caller must empty the slot, or
// the same object could be handed out twice.
int SpawnManager::takePooled(int metatype)
{
	for (int slot = 0; slot < kPoolSize; ++slot)
		if (pool[slot] != nullptr && pool[slot]->getMetatypeByte() == metatype)
			return slot;
	return -1;
}

int SpawnManager::pickPoliceMetatype(const SpawnGroup& group, int wantedLevel)
{
	const int t = getProfile(group.listIndex)->kind;
	// Levels outside the range are clamped: 7 is treated as 5 and -2 as 0.
	const int w = wantedLevel < 0 ? 0 : wantedLevel > 5 ? 5 : wantedLevel;
	const auto footPolice = [] { return (lumora::os::Randomizer::rand() & 1) != 0 ? 90 : 196; };
	switch (t)
	{
	case 8: return w == 5 ? 190 : w == 4 ? 91 : footPolice();
	case 3: return w == 5 ? 191 : w == 4 ? 92 : w == 3 ? 61 : 60;
	// -1 tells spawnAt to keep the metatype it drew from the list.
	case 5: return w >= 3 ? 59 : -1;
	default: return -1;
	}
}

LevelObject* SpawnManager::spawnAt(SpawnGroup& group, const SpawnRecord& record)
{
	// A record without a source falls back on the group's list, even for the kinds that normally
	// use the point's.
	const SpawnPoint* owner = usesPointList(group.kind) && record.source != nullptr ? record.source
																					: static_cast<const SpawnPoint*>(&group);
	// The shuffle works on a copy because the shared list must keep its order:
	// findNearestSpawnPoint sorts points by the first entry. Only the first 64 entries of a longer
	// list take part.
	std::uint8_t list[kMaxListCopy];
	const int count = std::min(getListCount(owner->listIndex), kMaxListCopy);
	if (count > 0)
		std::copy(lists[owner->listIndex], lists[owner->listIndex] + count, list);
	shuffle(list, count);
	const int t = getProfile(group.listIndex)->kind;
	const int w = frameWorld.wantedLevel;
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return nullptr;
	for (int i = 0; i < count; ++i)
	{
		int m = list[i];
		if (frameWorld.modelVariants)
			m = Character::mapModelVariant(m);
		// Kind 16 gets a single try with the first metatype drawn; if none is pooled, the rest of
		// the list is not tried.
		if (group.kind == 16)
			return placePooledVariant(group, record, m);
		if (m == frameWorld.playerVehicleMetatype)
			continue;
		// While fewer police are out than the wanted level, every second entry may turn into
		// police. At level 2 with a budget of 1, the entry at index 1 of a kind 3 group becomes
		// 60; index 0 is never replaced.
		if (policeBudget < w && (t == 3 || t == 5 || t == 8) && (i & 1) != 0)
			if (const int police = pickPoliceMetatype(group, w); police >= 0)
				m = police;
		// These minimum levels also apply to metatypes that came straight from the list. The
		// choices of pickPoliceMetatype already meet them.
		if ((m == 61 && w < 3) || ((m == 91 || m == 92) && w < 4) || ((m == 190 || m == 191) && w < 5))
			continue;
		// A locked metatype ends the whole attempt instead of moving on to the next entry.
		if (group.kind == 17 && ((m == 193 && !Achievements::isUnlocked(25)) || (m == 64 && !Achievements::isUnlocked(24))))
			return nullptr;
		const bool police = isPoliceMetatype(m);
		// At level 0 police appear only while the budget is 0, and then on half of the draws. The
		// random number is drawn only when the first two conditions hold.
		if (w == 0 && police && !(policeBudget == 0 && lumora::os::Randomizer::rand() % 100 < 50))
			continue;
		const int slot = takePooled(m);
		if (slot < 0)
			continue;
		LevelObject* object = pool[slot];
		// The slot is emptied before the object goes into play, so it is never in the pool and on
		// an object list at once.
		pool[slot] = nullptr;
		// The budget is an 8-bit value; without the limit, 255 would wrap to 0 and read as no
		// police out.
		if (police && policeBudget < 255)
			++policeBudget;
		objects->getList(listOf(*object)).Add(object);
		objects->incrementTypeCount(group.kind);
		// Must be the same kind as the type count just raised, so that the count can be taken back
		// under it later.
		object->setCountedCategory(group.kind);
		object->setRotation(record.rotation);
		object->setPosition(record.position);
		object->enable();
		// Rotation and position are set before and after enabling, and the position once more
		// after the navigation values, so the record's place has the last word over those calls.
		object->setRotation(record.rotation);
		object->setPosition(record.position);
		placeOnNavigation(*object, record);
		object->setPosition(record.position);
		// Vehicles of kind 17 stay exactly at the record's place with no driver; others are
		// aligned to the road before the driver is made.
		if (object->isVehicle() && t != 17)
		{
			auto* vehicle = static_cast<Vehicle*>(object);
			vehicle->snapToRoad();
			objects->spawnDriver(vehicle, -1);
		}
		object->setName(nullptr);
		// Comes after the road alignment, so the noted place is the final one.
		noteSpawn(*object, group.kind);
		return object;
	}
	return nullptr;
}

void SpawnManager::noteSpawn(const LevelObject& object, int kind)
{
	// Position and facing are copied, so they stay readable after the object has gone back to the
	// pool. Objects from spawnObjectAtPlayer are not counted here.
	++spawnCount;
	lastSpawnKind = kind;
	lastSpawnPosition = object.getPosition();
	lastSpawnFacing = object.getDirection();
}

LevelObject* SpawnManager::placePooledVariant(SpawnGroup& group, const SpawnRecord& record, int metatype)
{
	(void)group;
	GameObjectManager* objects = GameObjectManager::getInstance();
	// A missing object manager and an empty pool end in the same -1, so the manager is known to
	// exist below.
	const int slot = objects != nullptr ? takePooled(metatype) : -1;
	if (slot < 0)
		return nullptr;
	LevelObject* object = pool[slot];
	pool[slot] = nullptr;
	if (isPoliceMetatype(metatype) && policeBudget < 255)
		++policeBudget;
	objects->getList(listOf(*object)).Add(object);
	// The type count, the counted category and the noted kind are all 17 here, whatever the
	// group's kind, and must stay equal to each other.
	objects->incrementTypeCount(17);
	object->setCountedCategory(17);
	object->enable();
	object->setRotation(record.rotation);
	placeOnNavigation(*object, record);
	object->setPosition(record.position);
	object->setName(nullptr);
	// Unlike spawnAt, this path neither aligns the vehicle to the road nor gives it a driver.
	if (object->isVehicle())
		static_cast<Vehicle*>(object)->setPlacedByGroup(true);
	noteSpawn(*object, 17);
	return object;
}

SpawnPoint* SpawnManager::findNearestSpawnPoint(const vector3df& position, int kind, LevelObject* avoidObject,
												bool wantSetB, bool wantSetA)
{
	SpawnPoint* best = nullptr;
	float bestDistance = 0.0f;
	for (SpawnGroup* group : groups)
	{
		if (group->kind != kind)
			continue;
		for (const SpawnRecord* record : group->recordPointers)
		{
			SpawnPoint* source = record->source;
			if (source == nullptr)
				continue;
			if (kind == 17)
			{
				const SpawnPoint* owner = usesPointList(group->kind) ? source : group;
				const int first = getListCount(owner->listIndex) > 0 ? lists[owner->listIndex][0] : -1;
				// Both flags must match exactly. A list starting with 62 needs wantSetA true and
				// wantSetB false; with both false only lists in neither set qualify, and with both
				// true none can.
				if (inSet(kSetB, first) != wantSetB || inSet(kSetA, first) != wantSetA)
					continue;
			}
			// Nearness is measured to the source point, but occupancy below is tested at the
			// record's own place.
			const float d = planeSquared(source->position, position);
			// Done before the occupancy test, which walks the active list, so only nearer points
			// pay for it. On equal distances the first one found stays.
			if (best != nullptr && d >= bestDistance)
				continue;
			bool free = !occupied(record->position, kOccupiedRadius, avoidObject);
			if (!free && avoidObject != nullptr)
			{
				// Another object is in the way, but the place still counts when the avoided object
				// is itself within 100 units of it. At 50 units the square is 2500 and passes; at
				// 100 it is 10000 and fails, and below 1 unit it truncates to 0 and fails.
				const auto near = static_cast<long long>(planeSquared(record->position, avoidObject->getPosition()));
				free = near >= 1 && near <= 9999;
			}
			if (!free)
				continue;
			best = source;
			bestDistance = d;
		}
	}
	return best;
}

LevelObject* SpawnManager::spawnObjectAtPlayer(int metatype)
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return nullptr;
	// Builds a new object instead of taking one from the pool, and none of the caps or place rules
	// apply.
	LevelObject* object = objects->spawnFromMetatype(metatype);
	if (object == nullptr)
		return nullptr;
	const int category = LevelObject::categoryOf(metatype);
	objects->incrementTypeCount(category);
	object->setCountedCategory(category);
	object->enable();
	const Player* player = Player::currentPlayer;
	// The character comes first, then the player object itself; with neither, the object goes to
	// the last observer position and keeps its own rotation.
	const LevelObject* at = player != nullptr && player->getCharacter() != nullptr ? player->getCharacter() : player;
	const vector3df position = at != nullptr ? at->getPosition() : frameWorld.observer;
	if (at != nullptr)
		object->setRotation(at->getRotation());
	object->setPosition(position);
	PhysicAttributes* physics = object->getPhysicAttributes();
	if (physics != nullptr && physics->recordCount > 0 && at != nullptr)
	{
		// The player's own triangle while his record names one; else the triangle under him.
		const float point[3] = {position.X, position.Y, position.Z};
		BodyRecord under{};
		const PhysicAttributes* own = at->getPhysicAttributes();
		if (own != nullptr && own->recordCount > 0 && own->records[0].navGroup >= 0 &&
			own->records[0].navTriangle != physics_sentinel::kNoTriangle)
			under = own->records[0];
		else if (!PhysicAttributes::navMesh().locate(under, point))
			under.navGroup = -1;
		// A group of -1 means that neither the player's record nor the search gave a triangle. The
		// object is still returned, placed but without navigation values.
		if (under.navGroup >= 0)
			physics->setNavTriangle(under.navGroup, under.navTriangle, point);
		else
			lumora::os::Printer::logf(lumora::ELL_WARNING,
									  "SpawnManager: no navigation triangle under the player at (%.0f, %.0f); metatype %d "
									  "spawned off the mesh",
									  position.X, position.Y, metatype);
	}
	object->setName(nullptr);
	return object;
}
