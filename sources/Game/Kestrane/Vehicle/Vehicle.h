#ifndef GAME_KESTRANE_VEHICLE_VEHICLE_H
#define GAME_KESTRANE_VEHICLE_VEHICLE_H

#include <cstdint>

#include "Game/World/LevelObject.h"

class CollisionMesh;

//! Stands in for the vehicles until they are built: a level object with a collision mesh, health,
//! maximum health, a repair price and the animation set its driver and passengers play, which
//! tests and the loader set by hand.
class Vehicle : public LevelObject
{
public:
	//! The mesh rays test in vehicle-mesh mode; none unless set (not owned).
	const CollisionMesh* getCollisionMesh() const { return collisionMesh; }
	void setCollisionMesh(const CollisionMesh* mesh) { collisionMesh = mesh; }

	int getHealth() override { return health; }
	int getMaxHealth() override { return maxHealth; }
	void setHealth(int value) { health = value; }
	void setMaxHealth(int value) { maxHealth = value; }
	//! What a full repair costs.
	int getRepairPrice() const { return repairPrice; }
	void setRepairPrice(int value) { repairPrice = value; }

	//! Repairs the vehicle to full health (recorded); quick skips the repair sequence.
	void restore(bool quick);

	//! The set laid over a character's table while it rides; -1 for none.
	std::int32_t getAnimationSet() const;
	void setAnimationSet(std::int32_t set) { animationSet = set; }

private:
	const CollisionMesh* collisionMesh = nullptr;
	int health = 0;
	int maxHealth = 0;
	int repairPrice = 0;
	std::int32_t animationSet = -1;
};

#endif
