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
	// ---- blasts (weapons) ----
	//! A fire blast marks the vehicle hit (recorded).
	void setHitTimer(int value);
	int getHitTimer() const { return hitTimer; }

	//! The set laid over a character's table while it rides; -1 for none.
	std::int32_t getAnimationSet() const;
	void setAnimationSet(std::int32_t set) { animationSet = set; }

	// What characters ask of a vehicle they go to or ride.
	//! The character at the wheel (the stand-in traits' driver); none when empty.
	LevelObject* getDriver() const { return traits().driver; }
	//! The door side a character coming to the vehicle should take: 1 driver, 2 passenger, 0 none.
	int chooseDoorSide(const LevelObject* character) const { return character != nullptr ? doorSide : 0; }
	void setDoorSide(int side) { doorSide = side; }
	//! The side's seat position in the world: side 1 driver, 2 passenger; (-1, -1, -1) for another
	//! side or a seat never placed.
	void getSeatTransform(lumora::core::vector3df& out, int side) const
	{
		out = side == 1 || side == 2 ? seats[side - 1] : lumora::core::vector3df(-1.0f, -1.0f, -1.0f);
	}
	void setSeatPosition(int side, const lumora::core::vector3df& at)
	{
		if (side == 1 || side == 2)
			seats[side - 1] = at;
	}
	//! Every component of the body's linear velocity within 1e-6 of 0; true without a body.
	bool isStopped();
	//! The speed value: the stand-in traits' speed.
	float getSpeed() override { return traits().speed; }
	//! The body the vehicle moves by; none unless set (not owned).
	physics::b2Body* getPhysicsBody() override { return physicsBody; }
	void setPhysicsBody(physics::b2Body* value) { physicsBody = value; }
	//! The driver's steering and throttle inputs, kept as given.
	void steer(int side, int amount)
	{
		steerSide = side;
		steerAmount = amount;
	}
	int getSteerSide() const { return steerSide; }
	int getSteerAmount() const { return steerAmount; }
	void setThrottleInput(float value) { throttleInput = value; }
	float getThrottleInput() const { return throttleInput; }
	//! The character that claimed the vehicle; none unless claimed.
	LevelObject* getReservedBy() const { return reservedBy; }
	void setReservedBy(LevelObject* character) { reservedBy = character; }
	// ---- footprint (non-player characters) ----
	//! The outline seen from above, counter-clockwise, widened by the margin: a box of the set half
	//! length (along the facing) and half width round the position; untouched when not enabled.
	void getFootprint(lumora::core::vector3df corners[4], float margin) const;
	void setFootprintHalfSize(float halfLength, float halfWidth)
	{
		footprintHalfLength = halfLength;
		footprintHalfWidth = halfWidth;
	}
	// ---- end footprint ----

	// What the ambient spawner asks of a vehicle it places.
	//! Puts the vehicle on the road under it (recorded).
	void snapToRoad();
	//! The speed a released car drives at on a lane of that class: 8.0 below class 2, else 20.0.
	static float getReleasedDriveLimit(int laneClass) { return laneClass < 2 ? 8.0f : 20.0f; }
	//! Marks a vehicle placed by a kind-16 group.
	void setPlacedByGroup(bool placed) { placedByGroup = placed; }
	bool isPlacedByGroup() const { return placedByGroup; }

	// What the cameras read of a vehicle (world units).
	enum E_CAMERA_PARAMETER
	{
		ECP_MIN_DISTANCE,
		ECP_MAX_DISTANCE,
		ECP_CAMERA_HEIGHT,
		ECP_TARGET_HEIGHT,
		ECP_TARGET_AHEAD,
		ECP_COUNT
	};
	int getCameraParameter(int index) const { return index >= 0 && index < ECP_COUNT ? cameraParameters[index] : 0; }
	void setCameraParameters(int minDistance, int maxDistance, int cameraHeight, int targetHeight, int targetAhead)
	{
		cameraParameters[ECP_MIN_DISTANCE] = minDistance;
		cameraParameters[ECP_MAX_DISTANCE] = maxDistance;
		cameraParameters[ECP_CAMERA_HEIGHT] = cameraHeight;
		cameraParameters[ECP_TARGET_HEIGHT] = targetHeight;
		cameraParameters[ECP_TARGET_AHEAD] = targetAhead;
	}
	//! The speed reading the cameras use: the speed x 3.6.
	float getSpeedReading() { return getSpeed() * 3.6f; }
	//! 1 forward, 3 backward, 2 sideways, 0 standing; as set.
	int getMoveDirection() const { return moveDirection; }
	void setMoveDirection(int value) { moveDirection = value; }
	//! Starts the vehicle's radio (recorded; counted).
	void startRadio();
	int getRadioStarts() const { return radioStarts; }

private:
	const CollisionMesh* collisionMesh = nullptr;
	int health = 0;
	int maxHealth = 0;
	int repairPrice = 0;
	std::int32_t animationSet = -1;
	int doorSide = 1;
	lumora::core::vector3df seats[2] = {{-1.0f, -1.0f, -1.0f}, {-1.0f, -1.0f, -1.0f}};
	int steerSide = 0;
	int steerAmount = 0;
	float throttleInput = 0.0f;
	LevelObject* reservedBy = nullptr;
	physics::b2Body* physicsBody = nullptr;
	float footprintHalfLength = 0.0f;
	float footprintHalfWidth = 0.0f;
	bool placedByGroup = false;
	int cameraParameters[ECP_COUNT] = {};
	int moveDirection = 0;
	int radioStarts = 0;
	int hitTimer = 0;
};

#endif
