#ifndef GAME_KESTRANE_SPAWNMANAGER_H
#define GAME_KESTRANE_SPAWNMANAGER_H

#include <vector>

#include "lumora/core/vector3d.h"

class LevelObject;

//! Stands in for the spawner until it is built: no groups, nothing spawned; its two spawn centres
//! (vehicles, everything else) are settable.
class SpawnManager
{
public:
	static SpawnManager* getInstance();

	//! Builds the per-type lists of spawnable objects.
	void init();
	//! Fills the spawn and despawn distance table.
	void prepare();
	//! Deletes the spawned objects (those handed to `onObjectRemoved` too) and frees the lists.
	void reset();
	void updateSpawnArea(int dtMs);
	//! Appends the groups to update this frame: none.
	void collectActiveGroups(std::vector<int>& groups);
	void updateGroup(int group, int dtMs);
	//! A pooled object the game-object manager took out of play: kept until `reset` deletes it.
	void onObjectRemoved(LevelObject* object);
	//! The removed objects still kept.
	const std::vector<LevelObject*>& getRemovedObjects() const { return removed; }

	const lumora::core::vector3df& getVehicleSpawnCentre() const { return vehicleCentre; }
	void setVehicleSpawnCentre(const lumora::core::vector3df& centre) { vehicleCentre = centre; }
	const lumora::core::vector3df& getSpawnCentre() const { return otherCentre; }
	void setSpawnCentre(const lumora::core::vector3df& centre) { otherCentre = centre; }

private:
	lumora::core::vector3df vehicleCentre;
	lumora::core::vector3df otherCentre;
	std::vector<LevelObject*> removed;
};

#endif
