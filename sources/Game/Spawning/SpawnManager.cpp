/*
 * Loads the level's spawn records, keeps a pool of ready-made objects and takes removed ones back
 * into it. During loading, readSpawnRecord makes points and groups while claimList fixes which
 * metatypes an index may use. After that, init fills the pool from those lists, and prepare lets
 * the groups gather their places from the loading list before emptying it. In play,
 * onObjectRemoved returns spawner objects to the pool, and reset deletes pool, lists and records
 * at the end of a level.
 */
#include "Game/Spawning/SpawnManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Characters/Character.h"
#include "Game/Spawning/SpawnGroup.h"
#include "Game/Spawning/SpawnKindProfile.h"
#include "Game/Spawning/SpawnPoint.h"
#include "Game/Spawning/SpawnPointRecord.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ObjectRecordReader.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/ObjectTypes.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "lumora/os/Printer.h"

namespace spawnmanager
{
constexpr int kLoadingReserve = 2000;

//! Metatypes pooled this many times whether a list names them or not.
struct SFixedCount
{
	int metatype;
	int count;
};
constexpr SFixedCount kFixedCounts[] = {{4, 4}, {60, 3}, {61, 11}, {90, 3}, {91, 3}, {190, 3}, {191, 3}};

//! 5691.84, the square root of 32397042, as the float the table holds.
constexpr float kLongReach = 5691.84f;
} // namespace spawnmanager
using namespace spawnmanager;

SpawnManager::SpawnManager() = default;

// A run that ends while the level is still loading has no unload: the records read so far go here.
SpawnManager::~SpawnManager()
{
	releaseRecords();
}

// The lists are swapped into locals first, because forget erases from the member lists and would
// otherwise upset a loop over them. Groups go before points, as their records may point at a point
// as their source. The loading list owns nothing and is just cleared.
void SpawnManager::releaseRecords()
{
	std::vector<SpawnGroup*> doomedGroups;
	doomedGroups.swap(groups);
	for (SpawnGroup* group : doomedGroups)
		delete group;
	std::vector<SpawnPoint*> doomedPoints;
	doomedPoints.swap(points);
	for (SpawnPoint* point : doomedPoints)
		delete point;
	loading.clear();
}

SpawnManager* SpawnManager::getInstance()
{
	static SpawnManager instance;
	return &instance;
}

// The head and tail are common to both record types; whatever is not a plain spawn point is read
// on as a group. An unknown kind is logged but still loaded. When a part cannot be read, no object
// is made.
void SpawnManager::readSpawnRecord(ObjectRecordReader& reader)
{
	SLevelObjectRecord head;
	SSpawnPointRecord tail;
	if (!head.read(reader) || !tail.read(reader))
		return;
	const char* file = reader.getFile();
	if (!SpawnKindProfile::isKnownKind(tail.kind))
		lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: spawn record \"%s\": kind %d is outside the tables", file,
								  head.name.c_str(), tail.kind);
	if (head.type == EOT_SPAWN_POINT)
	{
		auto* point = new SpawnPoint();
		point->initFromData(head, tail, file);
		return;
	}
	SSpawnGroupRecord extra;
	if (!extra.read(reader))
		return;
	auto* group = new SpawnGroup();
	group->initFromData(head, tail, extra, file);
}

// The first record with a usable metatype wins the index; later ones return at once. A record
// whose metatypes all fall away sets the profile but leaves the count at 0, so the next record can
// still claim the index and replace the profile.
void SpawnManager::claimList(int index, const std::vector<std::int32_t>& metatypes, int kind, const char* file,
							 const char* name)
{
	if (index < 0 || index >= kMetatypeCount || listCounts[index] != 0)
		return;
	std::vector<std::uint8_t> kept;
	for (std::int32_t metatype : metatypes)
	{
		if (metatype < 0 || metatype >= kMetatypeCount)
		{
			lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: spawn record \"%s\": metatype %d is outside the table; left out",
									  file, name, metatype);
			continue;
		}
		// The count is stored in one byte, so a list ends at 255 entries and the rest are dropped.
		if (kept.size() < 255)
			kept.push_back(static_cast<std::uint8_t>(metatype));
	}
	profiles[index] = SpawnKindProfile::forPointKind(kind);
	if (kept.empty())
		return;
	listCounts[index] = static_cast<std::uint8_t>(kept.size());
	lists[index] = new std::uint8_t[kept.size()];
	std::copy(kept.begin(), kept.end(), lists[index]);
}

void SpawnManager::addToLoading(SpawnPoint* point)
{
	// Clearing a vector keeps its capacity, so the reserve is made once and serves later levels
	// too.
	if (loading.capacity() < kLoadingReserve)
		loading.reserve(kLoadingReserve);
	loading.push_back(point);
}

void SpawnManager::takeFromLoading(SpawnPoint* point)
{
	// Searched from the back, where the point added last is found at once. The reverse iterator's
	// base lies one element further on, hence the step with std::next before erasing.
	for (auto it = loading.rbegin(); it != loading.rend(); ++it)
		if (*it == point)
		{
			loading.erase(std::next(it).base());
			return;
		}
}

// Takes the pointer out of all three lists without deleting anything. A group is compared by its
// SpawnPoint address, since that is the type the caller holds.
void SpawnManager::forget(SpawnPoint* point)
{
	const auto drop = [point](auto& list) {
		list.erase(std::remove(list.begin(), list.end(), point), list.end());
	};
	drop(points);
	drop(loading);
	groups.erase(std::remove_if(groups.begin(), groups.end(),
								[point](const SpawnGroup* group) { return static_cast<const SpawnPoint*>(group) == point; }),
				 groups.end());
}

int SpawnManager::getListCount(int index) const
{
	return index >= 0 && index < kMetatypeCount ? listCounts[index] : 0;
}

const std::uint8_t* SpawnManager::getList(int index) const
{
	return index >= 0 && index < kMetatypeCount ? lists[index] : nullptr;
}

// Never returns null: an index outside the table, or one that no record claimed, gets kind 8's
// profile.
const SpawnKindProfile* SpawnManager::getProfile(int index) const
{
	const SpawnKindProfile* profile = index >= 0 && index < kMetatypeCount ? profiles[index] : nullptr;
	return profile != nullptr ? profile : SpawnKindProfile::forPointKind(8);
}

// Needs the lists to be claimed first. A metatype is pooled once however many lists name it, and
// the fixed counts replace that number: 61 gets 11 objects, not 12.
void SpawnManager::init()
{
	int counts[kMetatypeCount] = {};
	for (int index = 0; index < kMetatypeCount; ++index)
		for (int i = 0; i < listCounts[index]; ++i)
			counts[lists[index][i]] = 1;
	for (const SFixedCount& fixed : kFixedCounts)
		counts[fixed.metatype] = fixed.count;
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return;
	int slot = 0;
	while (slot < kPoolSize && pool[slot] != nullptr)
		++slot;
	bool full = false;
	for (int metatype = 0; metatype < kMetatypeCount && !full; ++metatype)
	{
		if (counts[metatype] == 0)
			continue;
		if (objects->getMetatypeType(metatype) == -1)
		{
			lumora::os::Printer::logf(lumora::ELL_WARNING,
									  "spawn pool: metatype %d has no template; none of its %d pooled", metatype,
									  counts[metatype]);
			continue;
		}
		for (int n = 0; n < counts[metatype]; ++n)
		{
			if (slot >= kPoolSize)
			{
				lumora::os::Printer::logf(lumora::ELL_WARNING, "spawn pool: full at %d objects; metatype %d and later left out",
										  kPoolSize, metatype);
				full = true;
				break;
			}
			LevelObject* object = objects->createFromMetatype(metatype);
			// A failed creation ends this metatype alone; the loop goes on with the next one.
			if (object == nullptr)
				break;
			object->setFlags(static_cast<std::uint16_t>(object->getFlags() | LevelObject::kFlagFromSpawner));
			object->getMetatype();
			object->setName(nullptr);
			// Made for a list but in none until it is spawned.
			object->ownerList = nullptr;
			object->onDeactivate();
			pool[slot] = object;
			// Slots filled before this call are skipped, so a partly filled pool is topped up and
			// nothing in it is overwritten.
			while (slot < kPoolSize && pool[slot] != nullptr)
				++slot;
		}
	}
}

void SpawnManager::prepare()
{
	distances[0] = {2000.0f, 3000.0f};
	distances[1] = {2500.0f, kLongReach};
	distances[2] = {2500.0f, 3200.0f};
	distances[3] = {2500.0f, kLongReach};
	// classOfKind gives no kind this class, and both of its distances are zero.
	distances[4] = {std::sqrt(0.0f), std::sqrt(0.0f)};
	distances[5] = {2500.0f, kLongReach};
	distances[6] = {2500.0f, 3200.0f};
	// This has to run before the loading list is cleared below, since groups of the point kinds
	// find their places there.
	for (SpawnGroup* group : groups)
	{
		group->collectRecords(loading);
		if (group->records.empty())
			lumora::os::Printer::logf(lumora::ELL_WARNING,
									  "SpawnManager: spawn group \"%s\" (kind %d) has no place in its box: it spawns nothing",
									  group->name.c_str(), group->kind);
	}
	for (SpawnGroup* group : groups)
	{
		if (group->kind != 3)
			continue;
		for (SpawnRecord& record : group->records)
		{
			record.next = nullptr;
			// The first record whose navB equals the linkId becomes the next one; without a match
			// it stays null. The pointer leads into the same group's records, so that vector must
			// not change afterwards.
			for (SpawnRecord& other : group->records)
				if (other.navB == record.linkId)
				{
					record.next = &other;
					break;
				}
		}
	}
	loading.clear();
}

void SpawnManager::reset()
{
	for (LevelObject*& slot : pool)
	{
		// Taken out first: an object's destructor may call back into the manager.
		LevelObject* object = slot;
		slot = nullptr;
		delete object;
	}
	// With the counts back at zero, the next level's records can claim every index again.
	for (int index = 0; index < kMetatypeCount; ++index)
	{
		delete[] lists[index];
		lists[index] = nullptr;
		listCounts[index] = 0;
		profiles[index] = nullptr;
	}
	policeBudget = 0;
	releaseRecords();
	relaxTime = 0;
	Character::setScriptedCharacter(nullptr);
}

// The fixed pool counts cover police metatypes by this test, except for metatype 4.
bool SpawnManager::isPoliceMetatype(int m)
{
	return (m >= 59 && m <= 61) || (m >= 90 && m <= 92) || (m >= 168 && m <= 171) || m == 190 || m == 191 || m == 196;
}

// The side missions are told first, while the object still exists. The type count drops for any
// object, but only those flagged as coming from a spawner go on to the pool. When no slot is free
// the object is deleted here, so the caller must not use it afterwards.
void SpawnManager::onObjectRemoved(LevelObject* object)
{
	if (object == nullptr)
		return;
	// side missions: a pooled or deleted object is no passenger or marker any more
	if (SideMissionManager* sideMissions = SideMissionManager::getInstance())
		sideMissions->forgetObject(object);
	if (GameObjectManager* objects = GameObjectManager::getInstance())
		objects->decrementTypeCount(object->getCountedCategory());
	if ((object->getFlags() & LevelObject::kFlagFromSpawner) == 0)
		return;
	if (!addToPool(object))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "spawn pool: all %d slots used; a returned object stays out",
								  kPoolSize);
		delete object;
		return;
	}
	// The budget goes down by one for a police object that returns, and never below zero.
	if (isPoliceMetatype(object->getMetatype()) && policeBudget > 0)
		--policeBudget;
}

bool SpawnManager::addToPool(LevelObject* object)
{
	if (object == nullptr)
		return false;
	// An object already in the pool counts as added. A second slot with the same pointer would
	// make reset delete it twice.
	for (LevelObject* slot : pool)
		if (slot == object)
			return true;
	for (LevelObject*& slot : pool)
		if (slot == nullptr)
		{
			object->setFlags(static_cast<std::uint16_t>(object->getFlags() | LevelObject::kFlagFromSpawner));
			slot = object;
			return true;
		}
	return false;
}

int SpawnManager::pooledCount() const
{
	return static_cast<int>(std::count_if(std::begin(pool), std::end(pool), [](const LevelObject* o) { return o != nullptr; }));
}

// Counts objects waiting in the pool; those out in the world are not included.
int SpawnManager::pooledCount(int metatype) const
{
	int count = 0;
	for (const LevelObject* object : pool)
		if (object != nullptr && object->getMetatypeByte() == metatype)
			++count;
	return count;
}

// The rows are filled by prepare, so they mean nothing before it has run. A class outside the
// table gets row 0, with distances of 2000 and 3000.
const SpawnManager::SDistanceRow& SpawnManager::getDistanceRow(int spawnClass) const
{
	return distances[spawnClass >= 0 && spawnClass < kClassCount ? spawnClass : SpawnGroup::kDefaultClass];
}
