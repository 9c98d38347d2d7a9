#ifndef GAME_WORLD_GEOMETRY_SHAPE2D_H
#define GAME_WORLD_GEOMETRY_SHAPE2D_H

//! Kinds of the ground-plane shapes.
enum E_SHAPE_2D
{
	ES2D_CIRCLE = 1,
	ES2D_SEGMENT = 2,
	ES2D_CAPSULE = 3
};

//! Names of the kinds, indexed by E_SHAPE_2D (0 unused).
inline constexpr const char* const Shape2DNames[] = {"none", "circle", "segment", "capsule", nullptr};

//! A shape in the ground plane, in physics units (world units / 100); the steering test builds
//! them on the stack, so they own nothing.
class Shape2D
{
public:
	virtual ~Shape2D() = default;
	virtual E_SHAPE_2D getType() const = 0;
};

#endif
