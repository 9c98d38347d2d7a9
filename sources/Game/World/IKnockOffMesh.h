#ifndef GAME_WORLD_IKNOCKOFFMESH_H
#define GAME_WORLD_IKNOCKOFFMESH_H

#include <cstdint>

#include "lumora/core/aabbox3d.h"

//! What a knocked-loose prop needs of the batch mesh its segment lives in: whether the segment is
//! resident, its vertex positions to write, its box, and a way to mark it changed and unchanged.
//! Every call but lock and unlock is made with the lock held.
class IKnockOffMesh
{
public:
	virtual ~IKnockOffMesh() = default;

	//! The lock the mesh's streaming holds while it moves or re-points vertex data.
	virtual void lock() = 0;
	virtual void unlock() = 0;
	//! The segment's vertices are loaded and may be written.
	virtual bool isResident(std::int32_t segment) = 0;
	//! Vertices of a resident segment; 0 otherwise.
	virtual std::uint32_t vertexCount(std::int32_t segment) = 0;
	//! Maps the segment's vertex data for writing: its first position and the bytes from one
	//! position to the next; null when it cannot be mapped. Each successful map is unmapped once.
	virtual std::uint8_t* mapPositions(std::int32_t segment, std::uint32_t& stride) = 0;
	virtual void unmapPositions(std::int32_t segment) = 0;
	//! The segment's box, null when it has none.
	virtual lumora::core::aabbox3df* box(std::int32_t segment) = 0;
	//! The segment drawn in its place again: its moved mark cleared.
	virtual void markRestored(std::int32_t segment) = 0;
	//! Boxes changed: the scene culls again.
	virtual void notifyVisibilityChanged() = 0;
};

#endif
