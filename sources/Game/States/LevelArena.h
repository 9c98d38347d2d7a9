#ifndef GAME_STATES_LEVELARENA_H
#define GAME_STATES_LEVELARENA_H

#include <cstdint>

struct BatchSegmentInfo;
struct PhysicsBodyData;
struct SegmentCollisionInfo;

//! The level's static arena: three bump pools, of segment, collision and body records, that fill
//! while the city is compiled or its batch is loaded and empty only all at once when the level
//! goes. The pools are counted in records, so they hold as many on any pointer width. A full pool
//! spills to the heap without a word; a record is freed only when it lies outside its pool.
//! Main thread.
class LevelArena
{
public:
	static constexpr std::uint32_t kSegmentRecords = 13000;
	static constexpr std::uint32_t kCollisionRecords = 11000;
	static constexpr std::uint32_t kBodyRecords = 10000;

	//! A new record of that type, flags 0, from the segment pool or the heap; counted live.
	static BatchSegmentInfo* newSegmentRecord(std::uint16_t type);
	//! A new collision record (everything 0, enabled 1) from the collision pool or the heap.
	static SegmentCollisionInfo* newCollisionRecord();
	//! A new collision record from the heap only, as the compile makes them.
	static SegmentCollisionInfo* newHeapCollisionRecord();
	//! A new segment record from the heap only, as the compile makes those of meshes and lights.
	static BatchSegmentInfo* newHeapSegmentRecord(std::uint16_t type);
	//! A new body record (segment -1, everything else 0) from the body pool or the heap.
	static PhysicsBodyData* newBodyRecord();

	static bool inSegmentPool(const void* record);
	static bool inCollisionPool(const void* record);
	static bool inBodyPool(const void* record);

	//! Clears the body data pointer, destroys the shape definition, frees the user data of every
	//! body (each once; pooled ones stay) and empties the body list. The record itself stays.
	static void releaseCollisionContents(SegmentCollisionInfo* info);
	//! releaseCollisionContents, then the record destroyed and, outside the pool, freed.
	static void freeCollision(SegmentCollisionInfo* info);
	//! A segment record made outside the pool: its collision released, then the record freed.
	//! Records inside the pool are left for reset.
	static void releaseHeapRecord(BatchSegmentInfo* record);
	//! Releases the collision of every segment record the pool holds, then empties all three.
	static void reset();

	//! Statistics: nothing in the game reads them.
	struct SCounters
	{
		std::int32_t liveSegments = 0;
		std::uint32_t propRecords = 0;      // kinds 1 to 4 made by a compile
		std::uint32_t cappingRecords = 0;   // kinds 6 to 10 made by a compile
		std::uint32_t meshRecordsRead = 0;  // kinds 6, 9 and 10 read from a batch
		std::uint32_t collisionsRead = 0;
		std::uint32_t bodiesCreated = 0;
	};
	static SCounters& counters();
	//! Records placed in each pool so far.
	static std::uint32_t segmentsInPool();
	static std::uint32_t collisionsInPool();
	static std::uint32_t bodiesInPool();
};

#endif
