#ifndef PHYSICS_NATIVE_POLYGONGEOMETRY_H
#define PHYSICS_NATIVE_POLYGONGEOMETRY_H

//! Checks and derived data of the layer's polygons and circles, computed without the library (its
//! own polygon set-up asserts on the degenerate input these checks refuse).

#include "physics/b2Collision.h"
#include "physics/b2Shape.h"

namespace physics
{

//! A checked polygon: its corners counter-clockwise starting at the first corner given, what they
//! were in the order given, and the edge normals, centroid and oriented box.
struct SPolygonGeometry
{
	int32 count = 0;
	b2Vec2 ccw[kPolygonCornerLimit];
	b2Vec2 normals[kPolygonCornerLimit]; // normals[i] is that of the edge ccw[i] -> ccw[i + 1]
	b2Vec2 centroid;
	b2OBB obb;
};

//! Fills geometry from count corners in the order given; false with the reason when the polygon
//! is refused: not 3 or 4 corners, a non-finite corner, two corners closer than 0.0025, corners
//! collinear or not in convex position, or an area too small to compute with.
bool BuildPolygonGeometry(const b2Vec2* corners, int32 count, SPolygonGeometry* geometry, const char** reason);

//! Mass, centre and inertia about the origin of a counter-clockwise polygon of the given density.
void ComputePolygonMass(const b2Vec2* ccw, int32 count, float32 density, b2MassData* massData);

//! Mass, centre and inertia about the origin of a circle of the given density.
void ComputeCircleMass(const b2Vec2& center, float32 radius, float32 density, b2MassData* massData);

//! The box around an oriented box placed by xf.
void ComputeOrientedBoxAABB(const b2OBB& obb, const b2XForm& xf, b2AABB* aabb);

} // namespace physics

#endif
