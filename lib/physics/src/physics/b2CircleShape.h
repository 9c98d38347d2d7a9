#ifndef PHYSICS_B2CIRCLESHAPE_H
#define PHYSICS_B2CIRCLESHAPE_H

#include "physics/b2Shape.h"

namespace physics
{

//! A circle around a point of its body.
class b2CircleShape : public b2Shape
{
public:
	//! The centre in the body's frame.
	const b2Vec2& GetLocalPosition() const { return m_localPosition; }
	float32 GetRadius() const { return m_radius; }

	void ComputeAABB(b2AABB* aabb, const b2XForm& xf) const override;
	void ComputeMass(b2MassData* massData) const override;

private:
	friend class CWorldCore;

	b2CircleShape() = default;
	~b2CircleShape() override = default;

	b2Vec2 m_localPosition;
	float32 m_radius = 0.0f;
};

} // namespace physics

#endif
