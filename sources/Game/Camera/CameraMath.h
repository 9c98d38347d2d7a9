#ifndef GAME_CAMERA_CAMERAMATH_H
#define GAME_CAMERA_CAMERAMATH_H

#include <cmath>

#include "lumora/core/vector3d.h"

//! The rotations the cameras share: right-handed about a unit axis (counter-clockwise seen from the
//! axis's tip), the same as a unit quaternion of half the angle.
namespace cameramath
{
inline constexpr float kDegreesToRadians = 0.017453292f;
inline constexpr float kRadiansToDegrees = 57.295776f;
//! The slightly different factor the orbit's angle is measured with.
inline constexpr float kDegreesPerRadian = 57.29578f;

inline lumora::core::vector3df rotateAbout(const lumora::core::vector3df& v, const lumora::core::vector3df& axis,
										   float radians)
{
	const float c = std::cos(radians);
	const float s = std::sin(radians);
	const lumora::core::vector3df cross = axis.crossProduct(v);
	const float dot = axis.dotProduct(v);
	return v * c + cross * s + axis * (dot * (1.0f - c));
}

//! The vector's unit direction; zero stays zero.
inline lumora::core::vector3df unit(lumora::core::vector3df v)
{
	if (v.X != 0.0f || v.Y != 0.0f || v.Z != 0.0f)
		v.normalize();
	return v;
}

inline lumora::core::vector3df horizontalUnit(lumora::core::vector3df v)
{
	v.Z = 0.0f;
	return unit(v);
}
} // namespace cameramath

#endif
