/*
 * Component-wise 2D arithmetic plus dot product, length and normalising. The length methods build
 * on getLengthSQ, which works in T, so the sum of squares has to fit that type; line2d takes its
 * endpoints and measurements from here.
 */
#ifndef LUMORA_CORE_VECTOR2D_H
#define LUMORA_CORE_VECTOR2D_H

#include "lumora/core/lumoraMath.h"

#include <cmath>
#include <type_traits>

namespace lumora
{
namespace core
{

//! A 2D vector: X, Y in that order.
template <class T>
class vector2d
{
public:
	constexpr vector2d() : X(0), Y(0) {}
	constexpr vector2d(T x, T y) : X(x), Y(y) {}
	// Explicit, so that a bare number does not silently become a vector in an expression such as v
	// + 3.
	explicit constexpr vector2d(T n) : X(n), Y(n) {}

	constexpr vector2d operator-() const { return vector2d(-X, -Y); }
	constexpr vector2d operator+(const vector2d& o) const { return vector2d(X + o.X, Y + o.Y); }
	constexpr vector2d operator-(const vector2d& o) const { return vector2d(X - o.X, Y - o.Y); }
	constexpr vector2d operator*(const vector2d& o) const { return vector2d(X * o.X, Y * o.Y); }
	constexpr vector2d operator/(const vector2d& o) const { return vector2d(X / o.X, Y / o.Y); }
	constexpr vector2d operator*(T v) const { return vector2d(X * v, Y * v); }
	constexpr vector2d operator/(T v) const { return vector2d(X / v, Y / v); }

	vector2d& operator+=(const vector2d& o) { X += o.X; Y += o.Y; return *this; }
	vector2d& operator-=(const vector2d& o) { X -= o.X; Y -= o.Y; return *this; }
	vector2d& operator*=(T v) { X *= v; Y *= v; return *this; }
	vector2d& operator/=(T v) { X /= v; Y /= v; return *this; }

	constexpr bool operator==(const vector2d& o) const { return X == o.X && Y == o.Y; }
	constexpr bool operator!=(const vector2d& o) const { return !(*this == o); }

	// For int the default tolerance converts to 0, which makes the comparison exact.
	bool equals(const vector2d& o, T tolerance = (T)ROUNDING_ERROR_f32) const
	{
		// The core:: prefix is needed because the member equals hides the free functions of that
		// name.
		return core::equals(X, o.X, tolerance) && core::equals(Y, o.Y, tolerance);
	}

	vector2d& set(T x, T y) { X = x; Y = y; return *this; }

	constexpr T dotProduct(const vector2d& o) const { return X * o.X + Y * o.Y; }
	constexpr T getLengthSQ() const { return X * X + Y * Y; }
	// The root is taken in double and then converted to T; for int, (1, 1) has length 1.
	T getLength() const { return (T)std::sqrt((double)getLengthSQ()); }
	T getDistanceFrom(const vector2d& o) const { return (*this - o).getLength(); }

	//! Scales to length 1; a zero vector stays as it is.
	vector2d& normalize()
	{
		const T lengthSq = getLengthSQ();
		// Leaves before the division by the root, which would be a division by zero here.
		if (lengthSq == 0)
			return *this;
		if constexpr (std::is_same_v<T, float>)
		{
			const float scale = 1.0f / std::sqrt(lengthSq);
			X *= scale;
			Y *= scale;
		}
		else
		{
			const double scale = 1.0 / std::sqrt((double)lengthSq);
			// The cast truncates toward zero for int: (3, 4) has scale 0.2, and 0.6 and 0.8 both
			// become 0.
			X = (T)(X * scale);
			Y = (T)(Y * scale);
		}
		return *this;
	}

	T X;
	T Y;
};

typedef vector2d<float> vector2df;
typedef vector2d<int> vector2di;

} // namespace core
} // namespace lumora

#endif
