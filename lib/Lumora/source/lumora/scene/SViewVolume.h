#ifndef LUMORA_SCENE_SVIEWVOLUME_H
#define LUMORA_SCENE_SVIEWVOLUME_H

#include "lumora/core/CMatrix4.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/core/plane3d.h"
#include "lumora/core/vector3d.h"

namespace lumora
{
namespace scene
{

//! A camera's view volume: six clip planes with unit normals pointing out of the volume (a point
//! inside is at a negative distance from each), a box around the camera position and the four
//! far corners, and the camera's matrices indexed by transformation state.
struct SViewVolume
{
	enum E_PLANE
	{
		VF_FAR_PLANE = 0,
		VF_NEAR_PLANE = 1,
		VF_LEFT_PLANE = 2,
		VF_RIGHT_PLANE = 3,
		VF_BOTTOM_PLANE = 4,
		VF_TOP_PLANE = 5,
		VF_PLANE_COUNT = 6
	};

	//! Matrices by index: view, world (not written by cameras), projection, then these three.
	enum E_MATRIX
	{
		EM_VIEW = 0,
		EM_PROJECTION = 2,
		EM_VIEW_PROJECTION = 3, //!< projection × view
		EM_VIEW_INVERSE = 4,
		EM_COUNT = 6
	};

	//! Planes of normal (0, 1, 0) and distance -0, the engine's default box, identity matrices.
	SViewVolume();

	//! Rebuilds the planes and the box from the projection × view matrix (EM_VIEW_PROJECTION):
	//! planes from its rows, normalized and turned outward; the box around cameraPosition and the
	//! far corners, a corner that cannot be found counting as the origin.
	void recalculateFromProduct();

	//! The corner where the far plane meets the given side planes; (0, 0, 0) when they do not meet.
	core::vector3d<float> getFarCorner(E_PLANE vertical, E_PLANE horizontal) const;

	core::vector3d<float> cameraPosition;
	core::plane3d<float> planes[VF_PLANE_COUNT];
	core::aabbox3d<float> boundingBox;
	core::CMatrix4<float> Matrices[EM_COUNT];
};

} // namespace scene
} // namespace lumora

#endif
