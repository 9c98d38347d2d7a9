#ifndef GAME_STATES_GETROTATIONDEGREES_H
#define GAME_STATES_GETROTATIONDEGREES_H

#include "lumora/core/CMatrix4.h"

//! The Euler angles x, y, z in degrees, each in [0, 360), of a rotation matrix in the engine's order.
void GetRotationDegrees(const lumora::core::CMatrix4<float>& matrix, float out[3]);

#endif
