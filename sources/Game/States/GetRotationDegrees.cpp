/*
 * Forwards to the engine's own conversion, which fills the caller's three floats.
 */
#include "Game/States/GetRotationDegrees.h"

#include "lumora/core/RotationDegrees.h"

void GetRotationDegrees(const lumora::core::CMatrix4<float>& matrix, float out[3])
{
	lumora::core::getRotationDegrees(matrix, out);
}
