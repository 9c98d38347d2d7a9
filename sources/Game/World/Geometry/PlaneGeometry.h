#ifndef GAME_WORLD_GEOMETRY_PLANEGEOMETRY_H
#define GAME_WORLD_GEOMETRY_PLANEGEOMETRY_H

#include "Game/World/Geometry/Capsule2D.h"
#include "Game/World/Geometry/Circle2D.h"
#include "Game/World/Geometry/Segment2D.h"
#include "lumora/core/vector2d.h"
#include "lumora/core/vector3d.h"

// Nearest points, crossings and contacts of the ground-plane shapes, in physics units. A segment of
// zero length stands for its start point: its nearest point is the start, at parameter 0.

//! The point of the segment nearest to `point`, the parameter clamped to [0, 1]; past the end it is
//! exactly `end`.
lumora::core::vector3df closestPointOnSegment3D(const lumora::core::vector3df& start, const lumora::core::vector3df& end,
												const lumora::core::vector3df& point);

//! The point of the segment (x1, y1)-(x2, y2) nearest to p, and its parameter.
lumora::core::vector2df nearestPointOnSegment(float x1, float y1, float x2, float y2, const lumora::core::vector2df& p,
											  float& outT);

//! Whether the circle overlaps the capsule; outT and outPoint name the capsule's nearest point.
bool circleTouchesCapsule(const Circle2D& circle, const Capsule2D& capsule, float& outT,
						  lumora::core::vector2df& outPoint);

//! Whether the segments cross: outT along s, outU along o, outPoint the crossing. Nearly parallel
//! segments never cross.
bool segmentsIntersect(const Segment2D& s, const Segment2D& o, float& outT, float& outU,
					   lumora::core::vector2df& outPoint);

//! Whether the capsules overlap: their segments cross, or an end of one lies within the sum of the
//! radii of the other's segment. outTa and outTb are the parameters of the contact (-1 for none).
bool capsulesTouch(const Capsule2D& a, const Capsule2D& b, float& outTa, float& outTb,
				   lumora::core::vector2df& outPoint);

//! False when the circle lies in the capsule's way (outPoint: a point beside it to steer for);
//! true when it is clear (outT 1 and outPoint the capsule's end).
bool pushCircleOffCapsule(const Circle2D& circle, const Capsule2D& capsule, float& outT,
						  lumora::core::vector2df& outPoint);

#endif
