/*
 * Turns 3 or 4 corners, listed in any order, into a convex counter-clockwise polygon with its
 * derived data, and computes masses and bounding boxes. BuildPolygonGeometry refuses bad input
 * first, then picks an order, and takes centroid, normals and oriented box from the reordered
 * corners. ComputePolygonMass relies on that same order, and ComputeOrientedBoxAABB can place the
 * box stored there. Nothing is kept between calls.
 */
#include "physics/native/PolygonGeometry.h"

namespace physics
{

namespace
{

// Corners closer than this are one corner to the library, which then has too few.
constexpr float32 kCornerSpacing = 0.0025f;

// Twice the signed area of triangle o, a, b: positive when the path turns left at a. Widening
// before the subtraction keeps the sign reliable for nearly straight corners.
double crossOf(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b)
{
	return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
	       (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// +1 when the corners in this cyclic order turn left at every corner, -1 when right at every
// corner, 0 otherwise (a reflex or straight corner).
int turnSign(const b2Vec2* p, const int* order, int count)
{
	int sign = 0;
	for (int k = 0; k < count; ++k)
	{
		const double turn = crossOf(p[order[(k + count - 1) % count]], p[order[k]], p[order[(k + 1) % count]]);
		const int s = turn > 0.0 ? 1 : (turn < 0.0 ? -1 : 0);
		// A straight corner, or one turning against those before it, ends the search. A crossed
		// order such as (0,0), (1,1), (1,0), (0,1) turns both ways and ends here.
		if (s == 0 || (sign != 0 && s != sign))
			return 0;
		sign = s;
	}
	return sign;
}

// A counter-clockwise cyclic order of the corners starting at corner 0, or false.
bool convexOrder(const b2Vec2* p, int count, int* order)
{
	static const int kCandidates3[1][3] = {{0, 1, 2}};
	// Four corners have only three cyclic orders once direction is ignored, so these cover every
	// way to join them. If one corner lies inside the triangle of the others, none passes.
	static const int kCandidates4[3][4] = {{0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 1, 3}};
	const int candidateCount = count == 3 ? 1 : 3;
	for (int c = 0; c < candidateCount; ++c)
	{
		const int* candidate = count == 3 ? kCandidates3[c] : kCandidates4[c];
		const int sign = turnSign(p, candidate, count);
		if (sign == 0)
			continue;
		order[0] = candidate[0];
		// A clockwise candidate is read backwards with corner 0 kept first: {0, 1, 2, 3} becomes
		// 0, 3, 2, 1.
		for (int k = 1; k < count; ++k)
			order[k] = sign > 0 ? candidate[k] : candidate[count - k];
		return true;
	}
	return false;
}

// The smallest box with a side along one of the edges; the first edge wins a tie.
b2OBB orientedBox(const b2Vec2* p, int32 count)
{
	b2OBB best;
	float32 bestArea = FLT_MAX;
	for (int32 i = 0; i < count; ++i)
	{
		const b2Vec2 root = p[i];
		b2Vec2 ux = p[(i + 1) % count] - root;
		ux.Normalize();
		const b2Vec2 uy(-ux.y, ux.x);
		b2Vec2 lower(FLT_MAX, FLT_MAX);
		b2Vec2 upper(-FLT_MAX, -FLT_MAX);
		for (int32 j = 0; j < count; ++j)
		{
			// Coordinates are relative to the edge's start. For a 2 by 1 rectangle measured from
			// its long edge, lower is (0, 0) and upper (2, 1), which gives area 2 and extents (1,
			// 0.5).
			const b2Vec2 d = p[j] - root;
			const b2Vec2 r(b2Dot(ux, d), b2Dot(uy, d));
			lower = b2Min(lower, r);
			upper = b2Max(upper, r);
		}
		const float32 area = (upper.x - lower.x) * (upper.y - lower.y);
		if (area < bestArea)
		{
			bestArea = area;
			best.R.Set(ux, uy);
			best.center = root + b2Mul(best.R, 0.5f * (lower + upper));
			best.extents = 0.5f * (upper - lower);
		}
	}
	return best;
}

} // namespace

// The corner checks run before geometry is touched, but the thinness check comes after count and
// ccw are written, so on false its contents must not be used.
bool BuildPolygonGeometry(const b2Vec2* corners, int32 count, SPolygonGeometry* geometry, const char** reason)
{
	if (count < 3 || count > kPolygonCornerLimit)
	{
		*reason = "a polygon needs 3 or 4 corners";
		return false;
	}
	for (int32 i = 0; i < count; ++i)
	{
		if (!corners[i].IsValid())
		{
			*reason = "a polygon corner is not finite";
			return false;
		}
		for (int32 j = 0; j < i; ++j)
		{
			if (b2DistanceSquared(corners[i], corners[j]) < kCornerSpacing * kCornerSpacing)
			{
				*reason = "two polygon corners are closer than 0.0025";
				return false;
			}
		}
	}
	int order[kPolygonCornerLimit];
	if (!convexOrder(corners, count, order))
	{
		*reason = "the polygon corners are collinear or not convex";
		return false;
	}
	geometry->count = count;
	for (int32 k = 0; k < count; ++k)
		geometry->ccw[k] = corners[order[k]];

	// Centroid and area over a fan from the first corner, in double so thin polygons stay exact.
	double area = 0.0, cx = 0.0, cy = 0.0;
	const b2Vec2& s = geometry->ccw[0];
	for (int32 k = 1; k + 1 < count; ++k)
	{
		// Each triangle's centroid counts by its area. A square of side 2 at the origin has two
		// triangles of area 2, cx sums to 8/3 + 4/3 = 4, and 4 / 4 puts the centre at x = 1.
		const double triangle = 0.5 * crossOf(s, geometry->ccw[k], geometry->ccw[k + 1]);
		area += triangle;
		cx += triangle * (static_cast<double>(s.x) + geometry->ccw[k].x + geometry->ccw[k + 1].x) / 3.0;
		cy += triangle * (static_cast<double>(s.y) + geometry->ccw[k].y + geometry->ccw[k + 1].y) / 3.0;
	}
	// Written as a negation so that a NaN area is refused too; the divisions below depend on it.
	if (!(area > FLT_EPSILON))
	{
		*reason = "the polygon is too thin";
		return false;
	}
	geometry->centroid.Set(static_cast<float32>(cx / area), static_cast<float32>(cy / area));
	for (int32 k = 0; k < count; ++k)
	{
		const b2Vec2 edge = geometry->ccw[(k + 1) % count] - geometry->ccw[k];
		// The edge turned a quarter clockwise points outward only because the corners run
		// counter-clockwise: a bottom edge (1, 0) gives (0, -1).
		geometry->normals[k].Set(edge.y, -edge.x);
		geometry->normals[k].Normalize();
	}
	geometry->obb = orientedBox(geometry->ccw, count);
	return true;
}

void ComputePolygonMass(const b2Vec2* ccw, int32 count, float32 density, b2MassData* massData)
{
	// Triangles from the origin, so the inertia comes out about the origin.
	double area = 0.0, cx = 0.0, cy = 0.0, inertia = 0.0;
	for (int32 i = 0; i < count; ++i)
	{
		const double x1 = ccw[i].x, y1 = ccw[i].y;
		const double x2 = ccw[(i + 1) % count].x, y2 = ccw[(i + 1) % count].y;
		// Twice the signed area of the triangle from the origin. Parts outside the polygon cancel,
		// so the origin may lie anywhere, but clockwise corners would make the mass negative.
		const double d = x1 * y2 - y1 * x2;
		area += 0.5 * d;
		cx += d * (x1 + x2) / 6.0;
		cy += d * (y1 + y2) / 6.0;
		inertia += d / 12.0 * (x1 * x1 + x1 * x2 + x2 * x2 + y1 * y1 + y1 * y2 + y2 * y2);
	}
	massData->mass = static_cast<float32>(density * area);
	// Divided by area and not by mass, so a density of zero still gives a proper centre.
	massData->center.Set(static_cast<float32>(cx / area), static_cast<float32>(cy / area));
	massData->I = static_cast<float32>(density * inertia);
}

void ComputeCircleMass(const b2Vec2& center, float32 radius, float32 density, b2MassData* massData)
{
	const double mass = static_cast<double>(density) * kPi * radius * radius;
	massData->mass = static_cast<float32>(mass);
	massData->center = center;
	// The circle's own inertia plus the shift of its centre from the origin: radius 2 at (3, 4)
	// gives mass * (2 + 25).
	massData->I = static_cast<float32>(mass * (0.5 * radius * radius + b2Dot(center, center)));
}

void ComputeOrientedBoxAABB(const b2OBB& obb, const b2XForm& xf, b2AABB* aabb)
{
	const b2Mat22 R = b2Mul(xf.R, obb.R);
	// Absolute values add up each axis's reach whichever way it points: extents (2, 1) turned by
	// 45 degrees reach about 2.12 both ways.
	const b2Vec2 h = b2Mul(b2Abs(R), obb.extents);
	const b2Vec2 position = xf.position + b2Mul(xf.R, obb.center);
	aabb->lowerBound = position - h;
	aabb->upperBound = position + h;
}

} // namespace physics
