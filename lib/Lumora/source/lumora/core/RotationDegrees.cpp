/*
 * Takes y from a single matrix element, then x and z from elements divided by its cosine, and
 * wraps negative angles by 360.
 */
#include "lumora/core/RotationDegrees.h"

#include <cmath>

namespace lumora
{
namespace core
{

void getRotationDegrees(const CMatrix4<float>& matrix, float out[3])
{
	constexpr double kDegrees = 57.29577951308232;
	const float* m = matrix.pointer();
	const double sine = m[2] > 1.0f ? 1.0 : (m[2] < -1.0f ? -1.0 : static_cast<double>(m[2]));
	const double y = -std::asin(sine);
	const double c = std::cos(y);
	double x = 0.0;
	double z = 0.0;
	// Dividing needs a nonzero cosine; at y = ±90 degrees x stays 0 and z carries the whole
	// remaining turn.
	if (std::fabs(c) > 1e-8)
	{
		x = std::atan2(m[6] / c, m[10] / c);
		z = std::atan2(m[1] / c, m[0] / c);
	}
	else
		z = std::atan2(-static_cast<double>(m[4]), static_cast<double>(m[5]));
	const double angles[3] = {x * kDegrees, y * kDegrees, z * kDegrees};
	for (int i = 0; i < 3; ++i)
		out[i] = static_cast<float>(angles[i] < 0.0 ? angles[i] + 360.0 : angles[i]);
}

} // namespace core
} // namespace lumora
