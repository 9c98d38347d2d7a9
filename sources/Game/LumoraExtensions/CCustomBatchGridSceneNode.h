#ifndef KESTRANE_GAME_LUMORAEXTENSIONS_CCUSTOMBATCHGRIDSCENENODE_H
#define KESTRANE_GAME_LUMORAEXTENSIONS_CCUSTOMBATCHGRIDSCENENODE_H

#include <atomic>
#include <cstdint>

#include "lumora/core/aabbox3d.h"
#include "lumora/core/vector3d.h"

namespace lumora
{
namespace scene
{
class CStreamedBatchMesh;
}
} // namespace lumora

class SegmentGameDataTable;

//! The game's world node. Its collision streaming: the city's segments get their Box2D bodies in
//! the level's physics world while they are near the player and lose them when they leave.
//! The mesh's loader thread reports loaded and released segments through two callbacks that only
//! append ids to the queues under their mutexes; the main thread drains the queues once a frame,
//! creation first, and is the only one that makes or destroys bodies.
//! A segment's game data is the record its handle names: the first 4-byte word of the extension
//! of the segment record at the position equal to the segment's id, 0 for none, else 1 + the
//! record's index in the level's table.
class CCustomBatchGridSceneNode
{
public:
	//! The loader throttle: while set, every third loaded callback sleeps 5 ms so the loader does
	//! not starve the main thread. Read on the loader thread.
	static std::atomic<std::uint8_t> streamYield;

	//! The mesh's OnLoaded callback (status, segment id, user data; only the id is used).
	static void onSegmentLoaded(int status, void* segment, void* data);
	//! The mesh's OnReleased callback.
	static void onSegmentReleased(int status, void* segment, void* data);
	//! Asks for a segment's bodies; nothing while collisions are off.
	static void queueCollisionCreate(std::int32_t segment);
	//! Asks for a segment's bodies to go once it is outside the collision box; always queued.
	static void queueCollisionRelease(std::int32_t segment);

	//! The creation step of a frame: segments ready inside the cube of half-size radius / 2
	//! around position are served without limit, the others inside the collision box at most
	//! g_collisionIterations a frame. Bodies go into the level's physics world.
	static void processCollisionCreates(lumora::scene::CStreamedBatchMesh& mesh, SegmentGameDataTable& table,
										const lumora::core::vector3df& position, float radius,
										const lumora::core::aabbox3df& collisionBox);
	//! The release step of a frame: at most g_collisionIterations release entries; a segment
	//! outside the collision box loses its bodies, one inside keeps them.
	static void processCollisionReleases(lumora::scene::CStreamedBatchMesh& mesh, SegmentGameDataTable& table,
										 const lumora::core::aabbox3df& collisionBox);

	//! Entries waiting in the creation, ready and release queues.
	static std::uint32_t createQueueSize();
	static std::uint32_t readyQueueSize();
	static std::uint32_t releaseQueueSize();
	//! Empties the three queues (a level that ends) and resets the throttle's call counter.
	static void clearCollisionQueues();
	//! Throttle sleeps the loaded callback took in this process.
	static std::uint32_t throttleSleeps();
};

#endif
