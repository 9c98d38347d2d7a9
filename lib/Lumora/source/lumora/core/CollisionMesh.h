#ifndef LUMORA_CORE_COLLISIONMESH_H
#define LUMORA_CORE_COLLISIONMESH_H

#include "lumora/core/aabbox3d.h"
#include "lumora/core/line3d.h"

namespace lumora
{
namespace core
{

//! Segment tests shared by picking and the game's collision meshes. Only the box clip lives here;
//! the triangle soup a vehicle keeps comes with the physics.
struct CollisionMesh
{
	//! Slab clipping of start → end against the box, axis by axis (x, y, z), starting from the
	//! fractions 0 and 1. False when the segment misses; otherwise enter and exit hold the part of
	//! the segment inside the box. A segment lying on a face counts as inside.
	static bool clipSegmentToBox(const aabbox3d<float>& box, const line3d<float>& segment, float& enter, float& exit);
};

} // namespace core
} // namespace lumora

#endif
