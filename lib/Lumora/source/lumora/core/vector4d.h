/*
 * A plain arithmetic value of four components. Every operation treats them alike, so W gets no
 * special role. The binary operators and negation return new values, while the compound operators
 * and set change the object itself and return it for chaining.
 */
#ifndef LUMORA_CORE_VECTOR4D_H
#define LUMORA_CORE_VECTOR4D_H

#include "lumora/core/lumoraMath.h"

namespace lumora
{
namespace core
{

//! A 4-component value: X, Y, Z, W in that order (material parameters, attribute values).
template <class T>
class vector4d
{
public:
	constexpr vector4d() : X(0), Y(0), Z(0), W(0) {}
	constexpr vector4d(T x, T y, T z, T w) : X(x), Y(y), Z(z), W(w) {}
	// Explicit, so that a single number does not silently become a vector in an addition or a
	// comparison.
	explicit constexpr vector4d(T n) : X(n), Y(n), Z(n), W(n) {}

	constexpr vector4d operator-() const { return vector4d(-X, -Y, -Z, -W); }
	constexpr vector4d operator+(const vector4d& o) const { return vector4d(X + o.X, Y + o.Y, Z + o.Z, W + o.W); }
	constexpr vector4d operator-(const vector4d& o) const { return vector4d(X - o.X, Y - o.Y, Z - o.Z, W - o.W); }
	constexpr vector4d operator*(T v) const { return vector4d(X * v, Y * v, Z * v, W * v); }

	vector4d& operator+=(const vector4d& o) { X += o.X; Y += o.Y; Z += o.Z; W += o.W; return *this; }
	vector4d& operator-=(const vector4d& o) { X -= o.X; Y -= o.Y; Z -= o.Z; W -= o.W; return *this; }
	vector4d& operator*=(T v) { X *= v; Y *= v; Z *= v; W *= v; return *this; }

	// Exact, with no tolerance: for floats, rounding can make nearly equal vectors differ, and a
	// NaN component makes a vector unequal even to itself.
	constexpr bool operator==(const vector4d& o) const { return X == o.X && Y == o.Y && Z == o.Z && W == o.W; }
	constexpr bool operator!=(const vector4d& o) const { return !(*this == o); }

	vector4d& set(T x, T y, T z, T w) { X = x; Y = y; Z = z; W = w; return *this; }

	// W takes part like the others: (1, 2, 3, 4) with itself gives 1 + 4 + 9 + 16 = 30.
	constexpr T dotProduct(const vector4d& o) const { return X * o.X + Y * o.Y + Z * o.Z + W * o.W; }

	T X;
	T Y;
	T Z;
	T W;
};

typedef vector4d<float> vector4df;
typedef vector4d<int> vector4di;

} // namespace core
} // namespace lumora

#endif
