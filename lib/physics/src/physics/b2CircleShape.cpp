/*
 * Computes a circle's bounding box and mass from its body-frame centre and radius.
 */
#include "physics/b2CircleShape.h"

#include "physics/native/PolygonGeometry.h"

namespace physics
{

void b2CircleShape::ComputeAABB(b2AABB* aabb, const b2XForm& xf) const
{
	// Rotation leaves a circle's extent unchanged, so transforming the centre is enough.
	const b2Vec2 p = b2Mul(xf, m_localPosition);
	aabb->lowerBound.Set(p.x - m_radius, p.y - m_radius);
	aabb->upperBound.Set(p.x + m_radius, p.y + m_radius);
}

void b2CircleShape::ComputeMass(b2MassData* massData) const
{
	ComputeCircleMass(m_localPosition, m_radius, m_density, massData);
}

} // namespace physics
