#ifndef LUMORA_CORE_TRIANGLE3D_H
#define LUMORA_CORE_TRIANGLE3D_H

#include "lumora/core/line3d.h"
#include "lumora/core/plane3d.h"
#include "lumora/core/vector3d.h"

#include <cmath>

namespace lumora
{
namespace core
{

//! A triangle of three points A, B, C in that order.
template <class T>
class triangle3d
{
public:
	constexpr triangle3d() : pointA(), pointB(), pointC() {}
	constexpr triangle3d(const vector3d<T>& a, const vector3d<T>& b, const vector3d<T>& c) : pointA(a), pointB(b), pointC(c)
	{
	}

	constexpr bool operator==(const triangle3d& o) const
	{
		return pointA == o.pointA && pointB == o.pointB && pointC == o.pointC;
	}
	constexpr bool operator!=(const triangle3d& o) const { return !(*this == o); }

	void set(const vector3d<T>& a, const vector3d<T>& b, const vector3d<T>& c)
	{
		pointA = a;
		pointB = b;
		pointC = c;
	}

	//! (B − A) × (C − A), not normalised.
	constexpr vector3d<T> getNormal() const { return (pointB - pointA).crossProduct(pointC - pointA); }

	//! The plane through the triangle: normal (C − A) × (B − A) normalised, D = −normal·A.
	//! A degenerate triangle gives the normal (0, 0, 0) and D 0.
	plane3d<T> getPlane() const
	{
		vector3d<T> normal = (pointC - pointA).crossProduct(pointB - pointA);
		normal.normalize();
		plane3d<T> plane(normal, -normal.dotProduct(pointA));
		if (plane.D == 0)
			plane.D = 0; // no −0 for a plane through the origin
		return plane;
	}

	//! Same-side test against the three edges; points on an edge or a corner are inside.
	bool containsPoint(const vector3d<T>& p) const
	{
		return isOnSameSide(p, pointA, pointB, pointC) && isOnSameSide(p, pointB, pointA, pointC) &&
		       isOnSameSide(p, pointC, pointA, pointB);
	}

	//! Intersects the line through linePoint along lineVect with the triangle's plane.
	//! False, out untouched, when the line is parallel to it (|n·d| ≤ 1e-6, n unit length).
	bool intersectPlaneWithLine(const vector3d<T>& linePoint, const vector3d<T>& lineVect, vector3d<T>& outIntersection) const
	{
		vector3d<T> normal = getNormal();
		normal.normalize();
		const T t2 = normal.dotProduct(lineVect);
		if (std::fabs(t2) <= (T)0.000001f)
			return false;
		const T d = pointA.dotProduct(normal);
		const T t = -(normal.dotProduct(linePoint) - d) / t2;
		outIntersection = linePoint + (lineVect * t);
		return true;
	}

	//! True when the segment crosses the triangle; outIntersection then holds the hit.
	//! outIntersection may be written even when the answer is false.
	bool intersectLimitedLine(const line3d<T>& line, vector3d<T>& outIntersection) const
	{
		const vector3d<T> d = line.getVector();
		if (!intersectPlaneWithLine(line.start, d, outIntersection))
			return false;
		if (!containsPoint(outIntersection))
			return false;
		const T lengthSq = d.getLengthSQ();
		return outIntersection.getDistanceFromSQ(line.start) <= lengthSq &&
		       outIntersection.getDistanceFromSQ(line.end) <= lengthSq;
	}

	vector3d<T> pointA;
	vector3d<T> pointB;
	vector3d<T> pointC;

private:
	//! p lies on the same side of the edge x→y as z: ((y − x) × (p − x))·((y − x) × (z − x)) ≥ 0.
	static bool isOnSameSide(const vector3d<T>& p, const vector3d<T>& z, const vector3d<T>& x, const vector3d<T>& y)
	{
		const vector3d<T> edge = y - x;
		const vector3d<T> cp1 = edge.crossProduct(p - x);
		const vector3d<T> cp2 = edge.crossProduct(z - x);
		return cp1.dotProduct(cp2) >= 0;
	}
};

typedef triangle3d<float> triangle3df;
typedef triangle3d<int> triangle3di;

} // namespace core
} // namespace lumora

#endif
