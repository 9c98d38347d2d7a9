/*
 * A plain coordinate pair with component-wise arithmetic, which rect uses for its two corners and
 * for the offset that moves them.
 */
#ifndef LUMORA_CORE_POSITION2D_H
#define LUMORA_CORE_POSITION2D_H

namespace lumora
{
namespace core
{

//! A 2D position: X, Y in that order.
template <class T>
class position2d
{
public:
	constexpr position2d() : X(0), Y(0) {}
	constexpr position2d(T x, T y) : X(x), Y(y) {}

	constexpr position2d operator+(const position2d& o) const { return position2d(X + o.X, Y + o.Y); }
	constexpr position2d operator-(const position2d& o) const { return position2d(X - o.X, Y - o.Y); }
	constexpr position2d operator-() const { return position2d(-X, -Y); }
	position2d& operator+=(const position2d& o) { X += o.X; Y += o.Y; return *this; }
	position2d& operator-=(const position2d& o) { X -= o.X; Y -= o.Y; return *this; }

	// Exact, without a tolerance: float positions that differ only by rounding are unequal, and
	// one holding a not-a-number is unequal even to itself.
	constexpr bool operator==(const position2d& o) const { return X == o.X && Y == o.Y; }
	constexpr bool operator!=(const position2d& o) const { return !(*this == o); }

	T X;
	T Y;
};

typedef position2d<int> position2di;
typedef position2d<float> position2df;

} // namespace core
} // namespace lumora

#endif
