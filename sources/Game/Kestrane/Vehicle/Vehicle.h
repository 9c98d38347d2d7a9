#ifndef GAME_KESTRANE_VEHICLE_VEHICLE_H
#define GAME_KESTRANE_VEHICLE_VEHICLE_H

#include "Game/World/LevelObject.h"

class CollisionMesh;

//! Stands in for the vehicles until they are built: a level object with a collision mesh, health,
//! maximum health and a repair price that tests and the loader set by hand.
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

private:
	const CollisionMesh* collisionMesh = nullptr;
	int health = 0;
	int maxHealth = 0;
	int repairPrice = 0;
};

#endif
