/*
 * Answers nearest-point, crossing and overlap questions for segments, circles and capsules. The
 * nearest-point functions share clampedParameter, and the contact tests compare the distances they
 * yield with the sum of the radii. No state is kept between calls; results go out through
 * reference parameters, some of them written even when the answer is false.
 */
#include "Game/World/Geometry/PlaneGeometry.h"

#include <cmath>

using lumora::core::vector2df;
using lumora::core::vector3df;

namespace
{
// Below this the denominator of a crossing is taken for parallel lines.
constexpr float kParallel = 0.015625f;
constexpr float kMinNormalLength = 1.1920929e-7f;
// The gap pushCircleOffCapsule keeps beyond the two radii.
constexpr float kPushMargin = 0.1f;

//! The parameter of the point of start + d * t nearest to the point at offset m along d (m =
//! (point - start) . d, squaredLength = d . d); a zero-length segment answers 0.
float clampedParameter(float m, float squaredLength)
{
	// The negated test also catches a NaN length. With squaredLength 16 (a segment 4 long) and a
	// point 1 along it, m is 4 and the answer 0.25.
	if (!(squaredLength > 0.0f) || m <= 0.0f)
		return 0.0f;
	if (m >= squaredLength)
		return 1.0f;
	return m / squaredLength;
}

float squaredDistance(const vector2df& a, const vector2df& b)
{
	const float dx = a.X - b.X;
	const float dy = a.Y - b.Y;
	return dx * dx + dy * dy;
}

} // namespace

vector3df closestPointOnSegment3D(const vector3df& start, const vector3df& end, const vector3df& point)
{
	const vector3df d = end - start;
	const float t = clampedParameter((point - start).dotProduct(d), d.dotProduct(d));
	// Exactly the end past it: callers test for having reached it by equality.
	if (t >= 1.0f)
		return end;
	return start + d * t;
}

vector2df nearestPointOnSegment(float x1, float y1, float x2, float y2, const vector2df& p, float& outT)
{
	const float dx = x2 - x1;
	const float dy = y2 - y1;
	outT = clampedParameter((p.X - x1) * dx + (p.Y - y1) * dy, dx * dx + dy * dy);
	return vector2df(x1 + dx * outT, y1 + dy * outT);
}

bool circleTouchesCapsule(const Circle2D& circle, const Capsule2D& capsule, float& outT, vector2df& outPoint)
{
	const vector2df centre(circle.x, circle.y);
	outPoint = nearestPointOnSegment(capsule.x1, capsule.y1, capsule.x2, capsule.y2, centre, outT);
	const float reach = circle.radius + capsule.radius;
	// Squares are compared to save the root, and strictly: radii 1 and 2 at distance 3 give 9 > 9,
	// no contact.
	return reach * reach > squaredDistance(outPoint, centre);
}

bool segmentsIntersect(const Segment2D& s, const Segment2D& o, float& outT, float& outU, vector2df& outPoint)
{
	// Disjoint bounding boxes cannot cross. This return and the next leave the outputs untouched,
	// so capsulesTouch presets outTb and outPoint.
	if (std::fmax(s.x1, s.x2) < std::fmin(o.x1, o.x2) || std::fmax(o.x1, o.x2) < std::fmin(s.x1, s.x2) ||
		std::fmax(s.y1, s.y2) < std::fmin(o.y1, o.y2) || std::fmax(o.y1, o.y2) < std::fmin(s.y1, s.y2))
		return false;
	const float den = (o.x2 - o.x1) * (s.y2 - s.y1) - (o.y2 - o.y1) * (s.x2 - s.x1);
	if (!(std::fabs(den) >= kParallel))
		return false;
	const float nt = (s.x1 - o.x1) * (o.y2 - o.y1) - (s.y1 - o.y1) * (o.x2 - o.x1);
	const float nu = (s.x1 - o.x1) * (s.y2 - s.y1) - (s.y1 - o.y1) * (s.x2 - s.x1);
	// Range test before dividing, mirrored for a negative den. For (0,0)-(2,2) and (0,2)-(2,0),
	// den is 8 and both numerators 4, so the crossing is at 0.5, point (1,1).
	if (den > 0.0f ? (nt < 0.0f || nt > den || nu < 0.0f || nu > den)
				   : (nt > 0.0f || nt < den || nu > 0.0f || nu < den))
		return false;
	outT = nt / den;
	outU = nu / den;
	outPoint = vector2df(s.x1 + (s.x2 - s.x1) * outT, s.y1 + (s.y2 - s.y1) * outT);
	// A NaN numerator slips through the comparisons above, which are false for it, and is refused
	// here.
	return outT >= 0.0f && outT <= 1.0f && outU >= 0.0f && outU <= 1.0f;
}

bool capsulesTouch(const Capsule2D& a, const Capsule2D& b, float& outTa, float& outTb, vector2df& outPoint)
{
	const float reach = (a.radius + b.radius) * (a.radius + b.radius);
	outTb = -1.0f;
	outPoint = vector2df(0.0f, 0.0f);
	if (segmentsIntersect(Segment2D(a.x1, a.y1, a.x2, a.y2), Segment2D(b.x1, b.y1, b.x2, b.y2), outTa, outTb, outPoint))
		return true;
	// Segments that do not cross are nearest at an end of one of them, so testing the four ends is
	// enough.
	const vector2df aEnds[2] = {vector2df(a.x1, a.y1), vector2df(a.x2, a.y2)};
	const vector2df bEnds[2] = {vector2df(b.x1, b.y1), vector2df(b.x2, b.y2)};
	// An end of b near a's segment, then an end of a near b's.
	for (int end = 0; end < 2; ++end)
	{
		outPoint = nearestPointOnSegment(a.x1, a.y1, a.x2, a.y2, bEnds[end], outTa);
		if (squaredDistance(outPoint, bEnds[end]) < reach)
		{
			// The end's index is also its parameter: 0 for the start, 1 for the end.
			outTb = static_cast<float>(end);
			return true;
		}
	}
	for (int end = 0; end < 2; ++end)
	{
		outPoint = nearestPointOnSegment(b.x1, b.y1, b.x2, b.y2, aEnds[end], outTb);
		if (squaredDistance(outPoint, aEnds[end]) < reach)
		{
			outTa = static_cast<float>(end);
			return true;
		}
	}
	outTa = -1.0f;
	outTb = -1.0f;
	return false;
}

bool pushCircleOffCapsule(const Circle2D& circle, const Capsule2D& capsule, float& outT, vector2df& outPoint)
{
	const vector2df centre(circle.x, circle.y);
	const vector2df nearest = nearestPointOnSegment(capsule.x1, capsule.y1, capsule.x2, capsule.y2, centre, outT);
	// The margin makes this stricter than circleTouchesCapsule: radii 1 and 0.5 need a distance of
	// 1.6, not 1.5.
	const float clearance = circle.radius + capsule.radius + kPushMargin;
	if (std::sqrt(squaredDistance(nearest, centre)) < clearance)
	{
		vector2df v = (nearest - centre) + (vector2df(capsule.x1, capsule.y1) - centre);
		const float length = std::sqrt(v.X * v.X + v.Y * v.Y);
		// A vector too short to normalise is left as it is, which avoids dividing by zero.
		if (length >= kMinNormalLength)
			v = vector2df(v.X / length, v.Y / length);
		outPoint = centre + v * clearance;
		return false;
	}
	outT = 1.0f;
	outPoint = vector2df(capsule.x2, capsule.y2);
	return true;
}
