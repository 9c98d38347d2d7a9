#ifndef LUMORA_CORE_VECTOR3D_H
#define LUMORA_CORE_VECTOR3D_H

#include "lumora/core/lumoraMath.h"

#include <cmath>
#include <type_traits>

namespace lumora
{
namespace core
{

//! A 3D vector or point: X, Y, Z in that order, nothing else in the record.
template <class T>
class vector3d
{
public:
	constexpr vector3d() : X(0), Y(0), Z(0) {}
	constexpr vector3d(T x, T y, T z) : X(x), Y(y), Z(z) {}
	//! All three components set to n.
	explicit constexpr vector3d(T n) : X(n), Y(n), Z(n) {}

	constexpr vector3d operator-() const { return vector3d(-X, -Y, -Z); }

	constexpr vector3d operator+(const vector3d& o) const { return vector3d(X + o.X, Y + o.Y, Z + o.Z); }
	constexpr vector3d operator-(const vector3d& o) const { return vector3d(X - o.X, Y - o.Y, Z - o.Z); }
	//! Component-wise product and quotient.
	constexpr vector3d operator*(const vector3d& o) const { return vector3d(X * o.X, Y * o.Y, Z * o.Z); }
	constexpr vector3d operator/(const vector3d& o) const { return vector3d(X / o.X, Y / o.Y, Z / o.Z); }
	constexpr vector3d operator*(T v) const { return vector3d(X * v, Y * v, Z * v); }
	constexpr vector3d operator/(T v) const { return vector3d(X / v, Y / v, Z / v); }

	vector3d& operator+=(const vector3d& o) { X += o.X; Y += o.Y; Z += o.Z; return *this; }
	vector3d& operator-=(const vector3d& o) { X -= o.X; Y -= o.Y; Z -= o.Z; return *this; }
	vector3d& operator*=(const vector3d& o) { X *= o.X; Y *= o.Y; Z *= o.Z; return *this; }
	vector3d& operator/=(const vector3d& o) { X /= o.X; Y /= o.Y; Z /= o.Z; return *this; }
	vector3d& operator*=(T v) { X *= v; Y *= v; Z *= v; return *this; }
	vector3d& operator/=(T v) { X /= v; Y /= v; Z /= v; return *this; }

	//! Exact comparison of the three components.
	constexpr bool operator==(const vector3d& o) const { return X == o.X && Y == o.Y && Z == o.Z; }
	constexpr bool operator!=(const vector3d& o) const { return !(*this == o); }

	//! Comparison with a tolerance per component.
	bool equals(const vector3d& o, T tolerance = (T)ROUNDING_ERROR_f32) const
	{
		return core::equals(X, o.X, tolerance) && core::equals(Y, o.Y, tolerance) && core::equals(Z, o.Z, tolerance);
	}

	vector3d& set(T x, T y, T z) { X = x; Y = y; Z = z; return *this; }
	vector3d& set(const vector3d& o) { return *this = o; }

	constexpr T dotProduct(const vector3d& o) const { return X * o.X + Y * o.Y + Z * o.Z; }

	//! this × o, right-handed: (Y·o.Z − Z·o.Y, Z·o.X − X·o.Z, X·o.Y − Y·o.X).
	constexpr vector3d crossProduct(const vector3d& o) const
	{
		return vector3d(Y * o.Z - Z * o.Y, Z * o.X - X * o.Z, X * o.Y - Y * o.X);
	}

	constexpr T getLengthSQ() const { return X * X + Y * Y + Z * Z; }
	T getLength() const { return (T)std::sqrt((double)getLengthSQ()); }

	T getDistanceFrom(const vector3d& o) const { return (*this - o).getLength(); }
	constexpr T getDistanceFromSQ(const vector3d& o) const { return (*this - o).getLengthSQ(); }

	//! Scales to length 1 by multiplying with 1 / sqrt(length²); a zero vector stays as it is.
	vector3d& normalize()
	{
		const T lengthSq = getLengthSQ();
		if (lengthSq == 0)
			return *this;
		if constexpr (std::is_same_v<T, float>)
		{
			const float scale = 1.0f / std::sqrt((float)lengthSq);
			X *= scale;
			Y *= scale;
			Z *= scale;
		}
		else
		{
			const double scale = 1.0 / std::sqrt((double)lengthSq);
			X = (T)(X * scale);
			Y = (T)(Y * scale);
			Z = (T)(Z * scale);
		}
		return *this;
	}

	//! Scales to the given length; a zero vector stays as it is.
	vector3d& setLength(T length)
	{
		normalize();
		return (*this *= length);
	}

	//! this·d + other·(1 − d): d = 1 gives this vector, d = 0 the other.
	vector3d getInterpolated(const vector3d& other, double d) const
	{
		const double inv = 1.0 - d;
		return vector3d((T)(other.X * inv + X * d), (T)(other.Y * inv + Y * d), (T)(other.Z * inv + Z * d));
	}

	T X;
	T Y;
	T Z;
};

template <class S, class T>
constexpr vector3d<T> operator*(S scalar, const vector3d<T>& v)
{
	return v * (T)scalar;
}

typedef vector3d<float> vector3df;
typedef vector3d<int> vector3di;

} // namespace core
} // namespace lumora

#endif
