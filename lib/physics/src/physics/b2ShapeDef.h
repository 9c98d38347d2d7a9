#ifndef PHYSICS_B2SHAPEDEF_H
#define PHYSICS_B2SHAPEDEF_H

//! Shape definitions, passed to `b2Body::CreateShape`. A new definition has friction 0.2,
//! restitution 0, density 0, no sensor flag, category 1, mask 0xFFFF and group 0.

#include "physics/b2Shape.h"

namespace physics
{

struct b2ShapeDef
{
	b2ShapeDef() = default;
	virtual ~b2ShapeDef() = default;

	b2ShapeType type = e_unknownShape;
	void* userData = nullptr;
	float32 friction = 0.2f;
	float32 restitution = 0.0f;
	float32 density = 0.0f;
	b2FilterData filter = {0x0001, 0xFFFF, 0};
	bool isSensor = false;
};

//! A circle around a point of the body; the radius must be positive.
struct b2CircleDef : public b2ShapeDef
{
	b2CircleDef() { type = e_circleShape; }

	b2Vec2 localPosition;
	float32 radius = 1.0f;
};

//! A convex polygon of 3 or 4 corners in the body's frame. The corners keep the order given, so
//! data kept per corner (heights, for instance) stays with its corner.
struct b2PolygonDef : public b2ShapeDef
{
	b2PolygonDef() { type = e_polygonShape; }

	//! A box of half-widths hx and hy centred on the body's origin, corners counter-clockwise from
	//! (-hx, -hy).
	void SetAsBox(float32 hx, float32 hy);
	//! The same box turned by angle (radians) about its centre, then moved to center.
	void SetAsBox(float32 hx, float32 hy, const b2Vec2& center, float32 angle);

	b2Vec2 vertices[kPolygonCornerLimit];
	int32 vertexCount = 0;
};

} // namespace physics

#endif
