#include "physics/b2PolygonShape.h"

#include "physics/native/CWorldCore.h"
#include "physics/native/PolygonGeometry.h"

namespace physics
{

void b2PolygonShape::ComputeAABB(b2AABB* aabb, const b2XForm& xf) const
{
	ComputeOrientedBoxAABB(m_obb, xf, aabb);
}

void b2PolygonShape::ComputeMass(b2MassData* massData) const
{
	// The library's copy holds the corners counter-clockwise, which the formulas need.
	const ::b2PolygonShape* polygon = static_cast<const ::b2PolygonShape*>(CWorldCore::native(this)->GetShape());
	b2Vec2 ccw[kPolygonCornerLimit];
	for (int32 i = 0; i < polygon->m_count; ++i)
		ccw[i] = FromNative(polygon->m_vertices[i]);
	ComputePolygonMass(ccw, polygon->m_count, m_density, massData);
}

} // namespace physics
