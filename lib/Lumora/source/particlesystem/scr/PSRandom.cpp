/*
 * Produces repeatable random numbers with the Lehmer generator of multiplier 48271 and modulus
 * 2147483647, and shapes them into ranges, points and scattered vectors. Every helper advances the
 * same state, so call order decides the results.
 */
#include "particlesystem/include/PSRandom.h"

#include <cmath>

namespace lumora
{
namespace ps
{

std::int32_t PSRandom::next()
{
	// Schrage's method keeps the product within 32 bits; 44488 and 3399 are the modulus divided by
	// the multiplier and the remainder. State 0 would stay 0 forever.
	std::int32_t state = 48271 * (State % 44488) - 3399 * (State / 44488);
	if (state < 0)
		state += 2147483647;
	State = state;
	return State;
}

float PSRandom::getUniform()
{
	// The largest states round to exactly 1 as a float, so the upper end is included.
	return static_cast<float>(static_cast<double>(next()) / 2147483647.0);
}

float PSRandom::getSpread(float w)
{
	return -w / 2 + getUniform() * w;
}

core::vector3d<float> PSRandom::getCubePoint()
{
	const float x = getUniform() - 0.5f;
	const float y = getUniform() - 0.5f;
	const float z = getUniform() - 0.5f;
	return core::vector3d<float>(x, y, z);
}

core::vector3d<float> PSRandom::scatter(const core::vector3d<float>& vector, float variation)
{
	// Returns without drawing for zero, negative or not-a-number variation.
	if (!(180 * variation > 0))
		return vector;
	constexpr double kDegreesToRadians = 0.017453292519943295;
	double angles[3];
	// Variation 0.1 allows up to 9 degrees either way, about z, then x, then y. Rotation keeps the
	// vector's length.
	for (double& angle : angles)
		angle = static_cast<double>(-90 * variation + getUniform() * 180 * variation) * kDegreesToRadians;

	const double x = vector.X, y = vector.Y, z = vector.Z;
	const double x1 = x * std::cos(angles[0]) - y * std::sin(angles[0]);
	const double y1 = y * std::cos(angles[0]) + x * std::sin(angles[0]);
	const double y2 = y1 * std::cos(angles[1]) - z * std::sin(angles[1]);
	const double z2 = z * std::cos(angles[1]) + y1 * std::sin(angles[1]);
	const double x3 = x1 * std::cos(angles[2]) - z2 * std::sin(angles[2]);
	const double z3 = z2 * std::cos(angles[2]) + x1 * std::sin(angles[2]);
	return core::vector3d<float>(static_cast<float>(x3), static_cast<float>(y2), static_cast<float>(z3));
}

} // namespace ps
} // namespace lumora
