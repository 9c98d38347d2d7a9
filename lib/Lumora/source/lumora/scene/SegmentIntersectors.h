#ifndef LUMORA_SCENE_SEGMENTINTERSECTORS_H
#define LUMORA_SCENE_SEGMENTINTERSECTORS_H

#include "lumora/core/aabbox3d.h"
#include "lumora/scene/SFrustumBoxIntersector3.h"
#include "lumora/scene/SViewVolume.h"

// The tests that decide which segments of a batch node are drawn.
namespace lumora
{
namespace scene
{

//! Accepts every box.
struct SUniverseIntersector
{
	bool intersects(const core::aabbox3d<float>&) const { return true; }
};

//! Accepts a box that overlaps the given one (touching counts).
struct SBoxIntersector
{
	explicit SBoxIntersector(const core::aabbox3d<float>& box) : Box(box) {}
	bool intersects(const core::aabbox3d<float>& s) const
	{
		return Box.MinEdge.X <= s.MaxEdge.X && Box.MinEdge.Y <= s.MaxEdge.Y && Box.MinEdge.Z <= s.MaxEdge.Z &&
			   s.MinEdge.X <= Box.MaxEdge.X && s.MinEdge.Y <= Box.MaxEdge.Y && s.MinEdge.Z <= Box.MaxEdge.Z;
	}
	core::aabbox3d<float> Box;
};

//! Rejects a box that lies wholly in front of one of the view volume's six planes.
struct SFrustumBoxIntersector
{
	explicit SFrustumBoxIntersector(const SViewVolume& volume) : Volume(volume) {}
	bool intersects(const core::aabbox3d<float>& box) const
	{
		for (const core::plane3d<float>& plane : Volume.planes)
			if (isBoxInFrontOfPlane(box, plane))
				return false;
		return true;
	}
	const SViewVolume& Volume;
};

} // namespace scene
} // namespace lumora

#endif
