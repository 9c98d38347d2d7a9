/*
 * Stores a 3D segment as its two endpoints and derives direction, middle and length from them at
 * each call. The direction is not normalised, so start plus getVector() lands on end.
 */
#ifndef LUMORA_CORE_LINE3D_H
#define LUMORA_CORE_LINE3D_H

#include "lumora/core/vector3d.h"

namespace lumora
{
namespace core
{

//! A 3D segment: start, then end (picking rays, collision segments).
template <class T>
class line3d
{
public:
	constexpr line3d() : start(0, 0, 0), end(1, 1, 1) {}
	constexpr line3d(T xa, T ya, T za, T xb, T yb, T zb) : start(xa, ya, za), end(xb, yb, zb) {}
	constexpr line3d(const vector3d<T>& s, const vector3d<T>& e) : start(s), end(e) {}

	constexpr bool operator==(const line3d& o) const { return start == o.start && end == o.end; }
	constexpr bool operator!=(const line3d& o) const { return !(*this == o); }

	void setLine(const vector3d<T>& s, const vector3d<T>& e) { start = s; end = e; }

	//! end − start.
	constexpr vector3d<T> getVector() const { return end - start; }
	constexpr vector3d<T> getMiddle() const { return (start + end) / (T)2; }
	T getLength() const { return getVector().getLength(); }
	// Needs no square root; triangle3d::intersectLimitedLine compares it with the squared
	// distances from a hit to both ends to keep the hit within the segment.
	constexpr T getLengthSQ() const { return getVector().getLengthSQ(); }

	vector3d<T> start;
	vector3d<T> end;
};

typedef line3d<float> line3df;
typedef line3d<int> line3di;

} // namespace core
} // namespace lumora

#endif
