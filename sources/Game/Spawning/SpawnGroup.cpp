/*
 * Turns a loaded group record into a box with caps and a distance class, and later gathers the
 * places where the group may spawn. initFromData runs while the level loads; collectRecords needs
 * the complete list of loaded points, so it comes afterwards, from SpawnManager::prepare. The
 * places are held by value in records, and recordPointers refers into that vector.
 */
#include "Game/Spawning/SpawnGroup.h"

#include "Game/Spawning/SpawnManager.h"
#include "Game/Spawning/SpawnPointRecord.h"
#include "Game/World/NavMesh.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/PhysicAttributes.h"
#include "lumora/os/Printer.h"

namespace spawngroup
{
constexpr std::int16_t kGroupTimerMs = 2000;

// These three kinds share their points: a group of kind 5 also takes points of kinds 6 and 17 that
// lie in its box.
bool isPointKindOfBox(int kind)
{
	return kind == 5 || kind == 6 || kind == 17;
}
} // namespace spawngroup
using namespace spawngroup;

SpawnGroup::SpawnGroup() : SpawnPoint(false)
{
	SpawnManager::getInstance()->registerGroup(this);
}

SpawnGroup::~SpawnGroup() = default;

// No kind gives class 4; -1 leaves the choice of a fallback to the caller.
int SpawnGroup::classOfKind(int kind)
{
	switch (kind)
	{
	case 8: return 0;
	case 3: return 1;
	case 17: return 2;
	case 5: return 3;
	case 6: return 5;
	case 16: return 6;
	default: return -1;
	}
}

void SpawnGroup::initFromData(const SLevelObjectRecord& head, const SSpawnPointRecord& tail,
							  const SSpawnGroupRecord& extra, const char* file)
{
	name = head.name;
	SpawnPoint::initFromData(head, tail, file);
	// The group must not stay among the loading points, or collectRecords could take a group for
	// one of the places to spawn at.
	SpawnManager::getInstance()->takeFromLoading(this);
	lower.set(static_cast<float>(extra.lower[0]), static_cast<float>(extra.lower[1]), static_cast<float>(extra.lower[2]));
	upper.set(static_cast<float>(extra.upper[0]), static_cast<float>(extra.upper[1]), static_cast<float>(extra.upper[2]));
	dayCap = extra.dayCap;
	nightCap = extra.nightCap;
	const int found = classOfKind(kind);
	// Kind 25 is a kind of the tables without a class of its own: class 0, said nowhere.
	if (found < 0 && kind != 25)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: spawn group \"%s\": kind %d has no distance class; class 0",
								  file, name.c_str(), kind);
	spawnClass = found < 0 ? kDefaultClass : found;
	timer = kGroupTimerMs;
}

bool SpawnGroup::contains(const lumora::core::vector3df& at) const
{
	return lower.X <= at.X && at.X <= upper.X && lower.Y <= at.Y && at.Y <= upper.Y && lower.Z <= at.Z &&
		   at.Z <= upper.Z;
}

void SpawnGroup::collectRecords(const std::vector<SpawnPoint*>& loading)
{
	records.clear();
	recordPointers.clear();
	const auto fromPoint = [this](SpawnPoint* point) {
		SpawnRecord record;
		record.navA = static_cast<std::int16_t>(point->navA);
		record.navB = static_cast<std::int16_t>(point->navB);
		record.linkId = -1;
		record.position = point->position;
		record.rotation = point->rotation;
		record.source = point;
		records.push_back(record);
	};
	if (isPointKindOfBox(kind))
	{
		for (SpawnPoint* point : loading)
			if (isPointKindOfBox(point->kind) && contains(point->position))
				fromPoint(point);
	}
	else if (kind == 16)
	{
		// Kind 16 ignores the box: every loaded point of that kind becomes a place, wherever it
		// lies.
		for (SpawnPoint* point : loading)
			if (point->kind == 16)
				fromPoint(point);
	}
	else
	{
		const float box[6] = {lower.X, lower.Y, lower.Z, upper.X, upper.Y, upper.Z};
		std::vector<SNavSpawnPoint> places;
		// The other kinds have no points to gather and ask the navigation mesh for places in the
		// box. Such records get no source point from here.
		PhysicAttributes::navMesh().collectSpawnPoints(kind, box, places);
		records.reserve(places.size());
		for (const SNavSpawnPoint& place : places)
		{
			SpawnRecord record;
			record.navA = place.group;
			record.navB = static_cast<std::int16_t>(place.triangle);
			record.linkId = -1;
			record.position.set(place.centroid[0], place.centroid[1], place.centroid[2]);
			const float* q = place.rotation;
			// Walkway places carry no rotation: they face the model's way.
			if (q[0] != 0.0f || q[1] != 0.0f || q[2] != 0.0f || q[3] != 0.0f)
				record.rotation = lumora::core::quaternion(q[0], q[1], q[2], q[3]);
			records.push_back(record);
		}
	}
	// The pointers are taken once records is complete, because a growing vector moves its
	// elements. Adding to records later would leave them dangling.
	recordPointers.reserve(records.size());
	for (SpawnRecord& record : records)
		recordPointers.push_back(&record);
	candidates.reserve(records.size());
}
