/*
 * Holds a segment as two endpoints and works everything else out from them on demand: the vector
 * end minus start feeds both length methods, so nothing cached can go stale when an endpoint is
 * written directly.
 */
#ifndef LUMORA_CORE_LINE2D_H
#define LUMORA_CORE_LINE2D_H

#include "lumora/core/vector2d.h"

namespace lumora
{
namespace core
{

//! A 2D segment: start, then end.
template <class T>
class line2d
{
public:
	constexpr line2d() : start(0, 0), end(1, 1) {}
	constexpr line2d(T xa, T ya, T xb, T yb) : start(xa, ya), end(xb, yb) {}
	constexpr line2d(const vector2d<T>& s, const vector2d<T>& e) : start(s), end(e) {}

	constexpr bool operator==(const line2d& o) const { return start == o.start && end == o.end; }
	constexpr bool operator!=(const line2d& o) const { return !(*this == o); }

	void setLine(const vector2d<T>& s, const vector2d<T>& e) { start = s; end = e; }

	constexpr vector2d<T> getVector() const { return end - start; }
	// With int the division drops the fraction: (0, 0) to (3, 5) gives (1, 2).
	constexpr vector2d<T> getMiddle() const { return (start + end) / (T)2; }
	T getLength() const { return getVector().getLength(); }
	constexpr T getLengthSQ() const { return getVector().getLengthSQ(); }

	vector2d<T> start;
	vector2d<T> end;
};

typedef line2d<float> line2df;
typedef line2d<int> line2di;

} // namespace core
} // namespace lumora

#endif
