/*
 * Stores a centre and a radius as plain public values; default-built, it is a point at the origin.
 */
#ifndef GAME_WORLD_GEOMETRY_CIRCLE2D_H
#define GAME_WORLD_GEOMETRY_CIRCLE2D_H

#include "Game/World/Geometry/Shape2D.h"

class Circle2D : public Shape2D
{
public:
	Circle2D() = default;
	Circle2D(float inX, float inY, float inRadius) : x(inX), y(inY), radius(inRadius) {}
	E_SHAPE_2D getType() const override { return ES2D_CIRCLE; }

	float x = 0.0f;
	float y = 0.0f;
	float radius = 0.0f;
};

#endif
