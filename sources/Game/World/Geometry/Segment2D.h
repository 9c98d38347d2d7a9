/*
 * Stores two end points whose order matters: parameters in PlaneGeometry run from 0 at (x1, y1) to
 * 1 at (x2, y2).
 */
#ifndef GAME_WORLD_GEOMETRY_SEGMENT2D_H
#define GAME_WORLD_GEOMETRY_SEGMENT2D_H

#include "Game/World/Geometry/Shape2D.h"

class Segment2D : public Shape2D
{
public:
	Segment2D() = default;
	Segment2D(float inX1, float inY1, float inX2, float inY2) : x1(inX1), y1(inY1), x2(inX2), y2(inY2) {}
	E_SHAPE_2D getType() const override { return ES2D_SEGMENT; }

	float x1 = 0.0f;
	float y1 = 0.0f;
	float x2 = 0.0f;
	float y2 = 0.0f;
};

#endif
