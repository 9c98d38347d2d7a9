/*
 * Fills a polygon definition with the four corners of a box.
 */
#include "physics/b2ShapeDef.h"

namespace physics
{

void b2PolygonDef::SetAsBox(float32 hx, float32 hy)
{
	vertexCount = 4;
	vertices[0].Set(-hx, -hy);
	vertices[1].Set(hx, -hy);
	vertices[2].Set(hx, hy);
	vertices[3].Set(-hx, hy);
}

void b2PolygonDef::SetAsBox(float32 hx, float32 hy, const b2Vec2& center, float32 angle)
{
	SetAsBox(hx, hy);
	const b2XForm xf(center, b2Mat22(angle));
	// Half-widths 2 and 1, a quarter turn and centre (5, 0) take corner 0 from (-2, -1) to (6,
	// -2).
	for (int32 i = 0; i < vertexCount; ++i)
		vertices[i] = b2Mul(xf, vertices[i]);
}

} // namespace physics
