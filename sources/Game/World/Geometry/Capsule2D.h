/*
 * Stores two end points and a radius that the contact tests in PlaneGeometry read directly; equal
 * end points make it a plain circle.
 */
#ifndef GAME_WORLD_GEOMETRY_CAPSULE2D_H
#define GAME_WORLD_GEOMETRY_CAPSULE2D_H

#include "Game/World/Geometry/Shape2D.h"

//! A segment swept by a circle of the radius.
class Capsule2D : public Shape2D
{
public:
	Capsule2D() = default;
	Capsule2D(float inX1, float inY1, float inX2, float inY2, float inRadius)
		: x1(inX1), y1(inY1), x2(inX2), y2(inY2), radius(inRadius)
	{
	}
	E_SHAPE_2D getType() const override { return ES2D_CAPSULE; }

	float x1 = 0.0f;
	float y1 = 0.0f;
	float x2 = 0.0f;
	float y2 = 0.0f;
	float radius = 0.0f;
};

#endif
