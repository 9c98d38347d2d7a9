#ifndef LUMORA_CORE_ROTATIONDEGREES_H
#define LUMORA_CORE_ROTATIONDEGREES_H

#include "lumora/core/CMatrix4.h"

namespace lumora
{
namespace core
{

//! The Euler angles x, y, z in degrees, each in [0, 360), of a rotation matrix in the engine's order.
void getRotationDegrees(const CMatrix4<float>& matrix, float out[3]);

} // namespace core
} // namespace lumora

#endif
