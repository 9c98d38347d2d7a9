#ifndef LUMORA_CORE_LUMORA_MATH_H
#define LUMORA_CORE_LUMORA_MATH_H

//! Constants and small helpers shared by the engine's value types.
//! All engine math is done in 32-bit floats unless a routine says otherwise.

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace lumora
{
namespace core
{

//! Tolerance of the float comparisons (`equals`, `iszero`).
constexpr float ROUNDING_ERROR_f32 = 0.000001f;
//! Tolerance of the double comparisons.
constexpr double ROUNDING_ERROR_f64 = 0.00000001;

constexpr float PI = 3.14159265359f;
constexpr double PI64 = 3.1415926535897932384626433832795028841971693993751;
constexpr float DEGTORAD = PI / 180.0f;
constexpr float RADTODEG = 180.0f / PI;
constexpr double DEGTORAD64 = PI64 / 180.0;
constexpr double RADTODEG64 = 180.0 / PI64;

//! cos(pi/2) as a 32-bit float: the w of a half-turn quaternion.
constexpr float HALF_TURN_COS_f32 = -4.371139e-8f;

//! True when a and b differ by at most the tolerance.
inline bool equals(float a, float b, float tolerance = ROUNDING_ERROR_f32)
{
	return (a + tolerance >= b) && (a - tolerance <= b);
}

inline bool equals(double a, double b, double tolerance = ROUNDING_ERROR_f64)
{
	return (a + tolerance >= b) && (a - tolerance <= b);
}

//! Integers compare exactly; the tolerance exists so templates can pass one.
inline bool equals(int a, int b, int tolerance = 0)
{
	return (a + tolerance >= b) && (a - tolerance <= b);
}

inline bool iszero(float a, float tolerance = ROUNDING_ERROR_f32)
{
	return std::fabs(a) <= tolerance;
}

inline bool iszero(double a, double tolerance = ROUNDING_ERROR_f64)
{
	return std::fabs(a) <= tolerance;
}

inline bool iszero(int a, int tolerance = 0)
{
	return std::abs(a) <= tolerance;
}

template <class T>
constexpr const T& min_(const T& a, const T& b)
{
	return a < b ? a : b;
}

template <class T>
constexpr const T& max_(const T& a, const T& b)
{
	return a < b ? b : a;
}

template <class T>
constexpr T clamp(const T& value, const T& low, const T& high)
{
	return min_(max_(value, low), high);
}

//! 1 / sqrt(x) in single precision; callers check x for 0 first.
inline float reciprocal_squareroot(float x)
{
	return 1.0f / std::sqrt(x);
}

//! Truncation toward zero into the int32 range, clamped at both ends; not-a-number gives 0. A value
//! read from a file may lie outside it, where a plain conversion is undefined.
inline std::int32_t truncateToInt32(float value)
{
	if (!(value == value))
		return 0;
	if (value >= 2147483647.0f)
		return INT32_MAX;
	if (value <= -2147483648.0f)
		return INT32_MIN;
	return static_cast<std::int32_t>(value);
}

} // namespace core
} // namespace lumora

#endif
