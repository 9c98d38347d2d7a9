#ifndef LUMORA_SCENE_ITRIANGLESELECTOR_H
#define LUMORA_SCENE_ITRIANGLESELECTOR_H

#include <cstdint>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/IObject.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/core/triangle3d.h"

namespace lumora
{
namespace scene
{

//! Collision geometry of a node, as the collision queries read it. Counted; a node holds one
//! reference to its selector. Whoever needs collision provides an implementation.
class ITriangleSelector : public virtual IReferenceCounted
{
public:
	//! Number of triangles held.
	virtual std::int32_t getTriangleTotal() const = 0;
	//! Fills out (room for capacity triangles) with the triangles that may lie in the box, each
	//! transformed by the matrix when one is given; count receives how many were written.
	virtual void getTrianglesInBox(core::triangle3d<float>* out, std::int32_t capacity, std::int32_t& count,
								   const core::aabbox3d<float>& box, const core::CMatrix4<float>* transform) const = 0;
};

} // namespace scene
} // namespace lumora

#endif
