#ifndef PHYSICS_B2POLYGONSHAPE_H
#define PHYSICS_B2POLYGONSHAPE_H

#include "physics/b2Shape.h"

namespace physics
{

//! A convex polygon of 3 or 4 corners. Its corners are those of its definition in the order given;
//! the oriented box is the smallest box aligned with one of its edges.
class b2PolygonShape : public b2Shape
{
public:
	//! Corners in the body's frame, in the order of the definition.
	const b2Vec2* GetVertices() const { return m_vertices; }
	int32 GetVertexCount() const { return m_vertexCount; }

	//! The oriented box in the body's frame.
	const b2OBB& GetOBB() const { return m_obb; }
	//! The centre of area in the body's frame.
	const b2Vec2& GetCentroid() const { return m_centroid; }

	//! The box around the oriented box, turned and moved by xf.
	void ComputeAABB(b2AABB* aabb, const b2XForm& xf) const override;
	void ComputeMass(b2MassData* massData) const override;

private:
	friend class CWorldCore;

	b2PolygonShape() = default;
	~b2PolygonShape() override = default;

	b2Vec2 m_vertices[kPolygonCornerLimit];
	int32 m_vertexCount = 0;
	b2OBB m_obb;
	b2Vec2 m_centroid;
};

} // namespace physics

#endif
