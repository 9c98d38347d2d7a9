#ifndef GAME_WORLD_PHYSICATTRIBUTES_H
#define GAME_WORLD_PHYSICATTRIBUTES_H

#include <cstdint>

#include "Game/World/BodyRecord.h"
#include "Game/World/ContactPair.h"

namespace physics
{
class b2Body;
class b2Shape;
class b2World;
} // namespace physics

class NavMesh;
class PhysicsContactFilter;
class PhysicsContactListener;
class PhysicsDestructionListener;
struct PhysicsBodyData;

//! The level's physics: the static part owns the one Box2D world (seen from above, game units /
//! 100), its listeners, the 50 collision slots and the navigation mesh; an object of this class
//! holds one body record per physical point of its owner, with the heights the flat world cannot
//! keep and the wall bodies only that object meets.
class PhysicAttributes
{
public:
	static constexpr int kSlotCount = 50;
	static constexpr int kKnockOffSlots = 5;
	static constexpr int kMaxRecords = 64;

	// ---- Static part ------------------------------------------------------------------------
	static void createWorld();
	static void destroyWorld();
	static physics::b2World* world();
	static NavMesh& navMesh();
	//! Loads "./nav_mesh_arrays.bin" (or name) into the static part's mesh; false leaves no mesh.
	static bool loadNavMesh(const char* name);
	static void unloadNavMesh();
	static int slotsInUse();
	static SContactPair* contactPairs();
	static SKnockOffSlot* knockOffSlots();

	//! The ground ray from start to end, starting at the object's record 0: the fraction of the
	//! first hit, 1.0 for none.
	static float intersectLineWithNavMesh(PhysicAttributes& object, const float start[3], const float end[3],
		float hit[3], float normal[3]);
	//! A segment (start, direction) against the sloped top of a polygon whose corner heights are in
	//! its body data; true with the fraction, the point and the normal.
	static bool intersectLineWithShape(const float start[3], const float direction[3], physics::b2Shape* shape,
		const PhysicsBodyData& data, float& fraction, float point[3], float normal[3]);

	// ---- The object -------------------------------------------------------------------------
	//! Resets count records (1 to 64) and takes the lowest free slot when asked.
	void create(int count, physics::b2Body* mainBody, bool takeSlot);
	void destroy();
	void resetRecords();
	void setBodyActive(int index, std::uint8_t active);
	void resetState();
	void setNavTriangle(std::int16_t group, std::uint16_t triangle, const float point[3]);
	float setPosition(const float point[3], float stepHeight, int index, int relocateGuard);
	float setPositionFrom(int source, float stepHeight, const float point[3], int target);
	void copyBodyFrom(const PhysicAttributes& source, int sourceIndex, int targetIndex);
	void updateJunctionTimer(int elapsedMs);
	float getWaterHeight(const float point[3]) const;
	void rebuildWalls(int index);
	void createWallsAtVertex(int index, int vertex);
	//! Wall bodies the record holds.
	int wallCount(int index) const;
	//! Wall rebuilds done so far in the process (for tools and tests).
	static int wallRebuilds();
	//! An edge (ex, ey) in game units is long enough for a wall: longer than 2 units.
	static bool wallEdgeLongEnough(float ex, float ey);

	std::int32_t slot = -1;
	physics::b2Body* mainBody = nullptr;
	float waterLevel = 0.0f;
	float floor = physics_sentinel::kNoFloor;
	float ceiling = physics_sentinel::kNoCeiling;
	float floorNormal[3] = {0.0f, 0.0f, 1.0f};
	std::uint8_t squeezed = 0;
	BodyRecord* records = nullptr;
	std::int32_t recordCount = 0;
	std::int32_t junctionTimer = -1;

private:
	static void resetRecord(BodyRecord& record, bool withWorld);
	static void destroyWalls(BodyRecord& record);
	bool wallStandsAt(float x, float y) const;
};

#endif
