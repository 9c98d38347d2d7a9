#ifndef GAME_VEHICLES_VEHICLEROTATION_H
#define GAME_VEHICLES_VEHICLEROTATION_H

#include "Game/States/GetRotationDegrees.h"
#include "lumora/core/CMatrix4.h"
#include "lumora/core/quaternion.h"
#include "lumora/core/vector3d.h"

//! A rotation's Euler angles in degrees as the vehicle keeps them: (z, x, y), the heading first.
inline lumora::core::vector3df vehicleRotationDegrees(const lumora::core::quaternion& rotation)
{
	lumora::core::CMatrix4<float> matrix;
	rotation.getMatrix(matrix);
	float degrees[3] = {0.0f, 0.0f, 0.0f};
	GetRotationDegrees(matrix, degrees);
	return lumora::core::vector3df(degrees[2], degrees[0], degrees[1]);
}

#endif
