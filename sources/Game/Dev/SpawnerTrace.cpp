/*
 * Adds a source and an object field to the trace. The source asks the spawn manager for its
 * counts, its two centres and its last spawn and writes them under one subject. The field looks
 * only at the flags of the object handed to it. Neither keeps anything between calls.
 */
#include "Game/Dev/SpawnerTrace.h"

#include <string>

#include "Game/Dev/WorldTrace.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"

namespace spawnertrace
{
void traceSpawner(WorldTrace& trace)
{
	// The return comes before the spawn manager is asked for, so there are no spawner rows while
	// no object manager exists.
	if (GameObjectManager::getInstance() == nullptr)
		return;
	const SpawnManager& spawner = *SpawnManager::getInstance();
	trace.report("spawner", "live", std::to_string(spawner.liveAmbientCount()));
	trace.report("spawner", "police", std::to_string(spawner.getPoliceBudget()));
	trace.report("spawner", "pool", std::to_string(spawner.pooledCount()));
	trace.report("spawner", "cx", WorldTrace::coordinate(spawner.getSpawnCentre().X));
	trace.report("spawner", "cy", WorldTrace::coordinate(spawner.getSpawnCentre().Y));
	trace.report("spawner", "vx", WorldTrace::coordinate(spawner.getVehicleSpawnCentre().X));
	trace.report("spawner", "vy", WorldTrace::coordinate(spawner.getVehicleSpawnCentre().Y));
	// Two spawns in a row with the same kind, place and facing leave the rows below unchanged;
	// this count still tells them apart.
	trace.report("spawner", "spawned", std::to_string(spawner.getSpawnCount()));
	trace.report("spawner", "sk", std::to_string(spawner.getLastSpawnKind()));
	trace.report("spawner", "sx", WorldTrace::coordinate(spawner.getLastSpawnPosition().X));
	trace.report("spawner", "sy", WorldTrace::coordinate(spawner.getLastSpawnPosition().Y));
	trace.report("spawner", "sfx", WorldTrace::coordinate(spawner.getLastSpawnFacing().X));
	trace.report("spawner", "sfy", WorldTrace::coordinate(spawner.getLastSpawnFacing().Y));
}

// The unnamed int is the list number, -1 when MetroTrace reads a train; it is taken to fit the
// field's signature and does not affect the result.
std::string pooledField(const LevelObject& object, int)
{
	return (object.getFlags() & LevelObject::kFlagFromSpawner) != 0 ? "1" : "0";
}
} // namespace spawnertrace

void addSpawnerTrace(WorldTrace& trace)
{
	trace.addSource(&spawnertrace::traceSpawner);
	trace.addObjectField("pooled", &spawnertrace::pooledField);
}
