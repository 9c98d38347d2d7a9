#ifndef LUMORA_CORE_RECT_H
#define LUMORA_CORE_RECT_H

#include "lumora/core/dimension2d.h"
#include "lumora/core/position2d.h"

namespace lumora
{
namespace core
{

//! An axis-aligned rectangle: upper-left corner, then lower-right corner.
//! The right and bottom edges are exclusive: (0, 0, 4, 3) covers x 0..3 and y 0..2,
//! so width and height are plain differences of the corners.
template <class T>
class rect
{
public:
	constexpr rect() : UpperLeftCorner(0, 0), LowerRightCorner(0, 0) {}
	constexpr rect(T x, T y, T x2, T y2) : UpperLeftCorner(x, y), LowerRightCorner(x2, y2) {}
	constexpr rect(const position2d<T>& upperLeft, const position2d<T>& lowerRight)
		: UpperLeftCorner(upperLeft), LowerRightCorner(lowerRight)
	{
	}
	constexpr rect(const position2d<T>& pos, const dimension2d<T>& size)
		: UpperLeftCorner(pos), LowerRightCorner(pos.X + size.Width, pos.Y + size.Height)
	{
	}

	//! Converts between component types (float texture areas from int rectangles and back).
	template <class U>
	explicit constexpr rect(const rect<U>& o)
		: UpperLeftCorner((T)o.UpperLeftCorner.X, (T)o.UpperLeftCorner.Y),
		  LowerRightCorner((T)o.LowerRightCorner.X, (T)o.LowerRightCorner.Y)
	{
	}

	//! The rectangle moved by pos.
	constexpr rect operator+(const position2d<T>& pos) const
	{
		return rect(UpperLeftCorner + pos, LowerRightCorner + pos);
	}
	rect& operator+=(const position2d<T>& pos)
	{
		UpperLeftCorner += pos;
		LowerRightCorner += pos;
		return *this;
	}
	constexpr rect operator-(const position2d<T>& pos) const
	{
		return rect(UpperLeftCorner - pos, LowerRightCorner - pos);
	}
	rect& operator-=(const position2d<T>& pos)
	{
		UpperLeftCorner -= pos;
		LowerRightCorner -= pos;
		return *this;
	}

	constexpr bool operator==(const rect& o) const
	{
		return UpperLeftCorner == o.UpperLeftCorner && LowerRightCorner == o.LowerRightCorner;
	}
	constexpr bool operator!=(const rect& o) const { return !(*this == o); }

	constexpr T getWidth() const { return LowerRightCorner.X - UpperLeftCorner.X; }
	constexpr T getHeight() const { return LowerRightCorner.Y - UpperLeftCorner.Y; }
	constexpr dimension2d<T> getSize() const { return dimension2d<T>(getWidth(), getHeight()); }
	constexpr T getArea() const { return getWidth() * getHeight(); }
	constexpr position2d<T> getCenter() const
	{
		return position2d<T>((UpperLeftCorner.X + LowerRightCorner.X) / 2, (UpperLeftCorner.Y + LowerRightCorner.Y) / 2);
	}

	//! True when the corners are in order (an empty rectangle is valid).
	constexpr bool isValid() const
	{
		return LowerRightCorner.X >= UpperLeftCorner.X && LowerRightCorner.Y >= UpperLeftCorner.Y;
	}

	//! True when the rectangle covers no point.
	constexpr bool isEmpty() const
	{
		return LowerRightCorner.X <= UpperLeftCorner.X || LowerRightCorner.Y <= UpperLeftCorner.Y;
	}

	//! Inside with the left and top edges, outside on the right and bottom edges.
	constexpr bool isPointInside(const position2d<T>& p) const
	{
		return p.X >= UpperLeftCorner.X && p.X < LowerRightCorner.X && p.Y >= UpperLeftCorner.Y && p.Y < LowerRightCorner.Y;
	}

	//! True when the two rectangles share at least one point; touching edges do not count.
	constexpr bool isRectCollided(const rect& o) const
	{
		return UpperLeftCorner.X < o.LowerRightCorner.X && o.UpperLeftCorner.X < LowerRightCorner.X &&
		       UpperLeftCorner.Y < o.LowerRightCorner.Y && o.UpperLeftCorner.Y < LowerRightCorner.Y;
	}

	//! Cuts this rectangle to its intersection with other; when they do not overlap the
	//! result is empty (width or height 0) and lies on other's border.
	rect& clipAgainst(const rect& other)
	{
		if (UpperLeftCorner.X < other.UpperLeftCorner.X)
			UpperLeftCorner.X = other.UpperLeftCorner.X;
		if (UpperLeftCorner.Y < other.UpperLeftCorner.Y)
			UpperLeftCorner.Y = other.UpperLeftCorner.Y;
		if (LowerRightCorner.X > other.LowerRightCorner.X)
			LowerRightCorner.X = other.LowerRightCorner.X;
		if (LowerRightCorner.Y > other.LowerRightCorner.Y)
			LowerRightCorner.Y = other.LowerRightCorner.Y;
		if (LowerRightCorner.X < UpperLeftCorner.X)
			LowerRightCorner.X = UpperLeftCorner.X;
		if (LowerRightCorner.Y < UpperLeftCorner.Y)
			LowerRightCorner.Y = UpperLeftCorner.Y;
		return *this;
	}

	//! Swaps corner components that are out of order.
	rect& repair()
	{
		if (LowerRightCorner.X < UpperLeftCorner.X)
		{
			const T t = LowerRightCorner.X;
			LowerRightCorner.X = UpperLeftCorner.X;
			UpperLeftCorner.X = t;
		}
		if (LowerRightCorner.Y < UpperLeftCorner.Y)
		{
			const T t = LowerRightCorner.Y;
			LowerRightCorner.Y = UpperLeftCorner.Y;
			UpperLeftCorner.Y = t;
		}
		return *this;
	}

	//! Widens the rectangle so that p lies on or inside its edges.
	rect& addInternalPoint(const position2d<T>& p)
	{
		if (p.X > LowerRightCorner.X)
			LowerRightCorner.X = p.X;
		if (p.Y > LowerRightCorner.Y)
			LowerRightCorner.Y = p.Y;
		if (p.X < UpperLeftCorner.X)
			UpperLeftCorner.X = p.X;
		if (p.Y < UpperLeftCorner.Y)
			UpperLeftCorner.Y = p.Y;
		return *this;
	}

	position2d<T> UpperLeftCorner;
	position2d<T> LowerRightCorner;
};

typedef rect<int> recti;
typedef rect<float> rectf;

} // namespace core
} // namespace lumora

#endif
