#ifndef PHYSICS_NATIVE_NATIVEWORLDWARM_H
#define PHYSICS_NATIVE_NATIVEWORLDWARM_H

#include <box2d/box2d.h>

namespace physics
{

//! Has a new library world, before anything is put in it, take once what a busy town's world
//! reaches: its allocator's chunks for bodies, fixtures, shapes and contacts, and room in its
//! broad phase's tree. The library never gives them back, so later ones come from what it keeps.
//! The world then hands out the same proxy ids, and so reports the same pairs in the same order,
//! as a world that was never warmed.
void warmNativeWorld(::b2World& world);

} // namespace physics

#endif
