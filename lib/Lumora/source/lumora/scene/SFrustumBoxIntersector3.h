#ifndef LUMORA_SCENE_SFRUSTUMBOXINTERSECTOR3_H
#define LUMORA_SCENE_SFRUSTUMBOXINTERSECTOR3_H

#include "lumora/core/aabbox3d.h"
#include "lumora/core/plane3d.h"
#include "lumora/scene/SViewVolume.h"

namespace lumora
{
namespace scene
{

//! True when the whole box lies strictly in front of the plane (the side its normal points to):
//! the box corner nearest along the normal is already in front.
inline bool isBoxInFrontOfPlane(const core::aabbox3d<float>& box, const core::plane3d<float>& plane)
{
	const core::vector3d<float>& n = plane.Normal;
	const core::vector3d<float> nearest(n.X >= 0 ? box.MinEdge.X : box.MaxEdge.X,
										n.Y >= 0 ? box.MinEdge.Y : box.MaxEdge.Y,
										n.Z >= 0 ? box.MinEdge.Z : box.MaxEdge.Z);
	return n.dotProduct(nearest) + plane.D > 0.0f;
}

//! The frustum-box test against three planes of a view volume: left, right and far, in that
//! order (nodes above, below or behind the near plane are kept). Copies the planes, so it
//! outlives the volume it was made from.
struct SFrustumBoxIntersector3
{
	explicit SFrustumBoxIntersector3(const SViewVolume& volume)
		: Planes{volume.planes[SViewVolume::VF_LEFT_PLANE], volume.planes[SViewVolume::VF_RIGHT_PLANE],
				 volume.planes[SViewVolume::VF_FAR_PLANE]}
	{
	}

	//! False when the box lies entirely in front of one of the three planes.
	bool intersects(const core::aabbox3d<float>& box) const
	{
		for (const core::plane3d<float>& plane : Planes)
		{
			if (isBoxInFrontOfPlane(box, plane))
				return false;
		}
		return true;
	}

	core::plane3d<float> Planes[3];
};

} // namespace scene
} // namespace lumora

#endif
