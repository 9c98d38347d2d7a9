// The segment test of a Box2D polygon that also names the edge the segment enters through.
#include "Game/States/GS3DStuff.h"
#include "lumora/os/Printer.h"
#include "physics/b2PolygonShape.h"

namespace gs3dstuffraycast
{
//! Outward unit normal of edge k (corner k to corner k + 1), whichever way the corners wind.
physics::b2Vec2 edgeNormal(const physics::b2Vec2* v, int count, int k, float winding)
{
	const physics::b2Vec2 edge = v[(k + 1) % count] - v[k];
	physics::b2Vec2 n = physics::b2Cross(edge, 1.0f);
	const float length = n.Length();
	if (length > 0.0f)
		n = (winding / length) * n;
	return n;
}
} // namespace gs3dstuffraycast

int GS3DStuff::RayCastPolygon(const physics::b2Shape* shape, const physics::b2XForm& transform, float* fraction,
							  physics::b2Vec2* normal, const physics::b2Segment& segment, float maxFraction)
{
	if (shape == nullptr || shape->GetType() != physics::e_polygonShape)
	{
		lumora::os::Printer::log("GS3DStuff::RayCastPolygon: not a polygon shape", lumora::ELL_WARNING);
		return -1;
	}
	const auto* polygon = static_cast<const physics::b2PolygonShape*>(shape);
	const physics::b2Vec2* v = polygon->GetVertices();
	const int count = polygon->GetVertexCount();
	if (count < 3)
		return -1;
	// Twice the signed area: negative for corners given clockwise, whose edge normals turn round.
	float area = 0.0f;
	for (int k = 0; k < count; ++k)
		area += physics::b2Cross(v[k], v[(k + 1) % count]);
	const float winding = area < 0.0f ? -1.0f : 1.0f;

	// The segment in the shape's frame; p = p1 + t d crosses edge plane k where n . (p - v_k) = 0.
	const physics::b2Vec2 p1 = physics::b2MulT(transform.R, segment.p1 - transform.position);
	const physics::b2Vec2 p2 = physics::b2MulT(transform.R, segment.p2 - transform.position);
	const physics::b2Vec2 d = p2 - p1;
	float lower = 0.0f;
	float upper = maxFraction;
	int entry = -1;
	for (int k = 0; k < count; ++k)
	{
		const physics::b2Vec2 n = gs3dstuffraycast::edgeNormal(v, count, k, winding);
		const float numerator = physics::b2Dot(n, v[k] - p1);
		const float denominator = physics::b2Dot(n, d);
		if (denominator == 0.0f)
		{
			// Parallel to this edge: a segment outside its plane never gets in.
			if (numerator < 0.0f)
				return -1;
		}
		else if (denominator < 0.0f && numerator < lower * denominator)
		{
			lower = numerator / denominator;
			entry = k;
		}
		else if (denominator > 0.0f && numerator < upper * denominator)
			upper = numerator / denominator;
		if (upper < lower)
			return -1;
	}
	if (entry < 0)
		return -1;
	if (fraction != nullptr)
		*fraction = lower;
	if (normal != nullptr)
		*normal = physics::b2Mul(transform.R, gs3dstuffraycast::edgeNormal(v, count, entry, winding));
	return entry;
}
