#ifndef LUMORA_SCENE_CAMERAMATRICES_H
#define LUMORA_SCENE_CAMERAMATRICES_H

#include "lumora/core/CMatrix4.h"
#include "lumora/core/vector3d.h"

namespace lumora
{
namespace scene
{

//! The view matrix of a camera at eye looking at target: z = target - eye, x = z × up, y = x × z
//! (z and x normalized unless zero), elements 0, 4, 8 = x, 1, 5, 9 = y, 2, 6, 10 = z and the
//! translation -(axis · eye). View space looks along +z. Flag cleared.
core::CMatrix4<float> buildCameraLookAtMatrix(const core::vector3d<float>& eye, const core::vector3d<float>& target,
											  const core::vector3d<float>& up);

//! Perspective projection with depth near to 0 and far to 1 and w the view distance; the scales
//! come from the tangent in double precision. With farAtInfinity there is no far plane
//! (element 10 is 1, element 14 -near). Flag cleared.
core::CMatrix4<float> buildProjectionMatrixPerspective(float fieldOfViewRadians, float aspect, float zNear, float zFar,
													   bool farAtInfinity);

//! Orthographic projection of a volume 2·mag·aspect wide and 2·mag high, depth near to 0 and
//! far to 1. Flag cleared.
core::CMatrix4<float> buildProjectionMatrixOrtho(float mag, float aspect, float zNear, float zFar);

} // namespace scene
} // namespace lumora

#endif
