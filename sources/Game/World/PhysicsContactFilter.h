#ifndef GAME_WORLD_PHYSICSCONTACTFILTER_H
#define GAME_WORLD_PHYSICSCONTACTFILTER_H

#include <physics/b2WorldCallbacks.h>

//! Stand-in for the game's contact filter: the layer's default rule, plus shapes whose category,
//! mask and group are all 0 meet nothing and group 999 meets everything.
class PhysicsContactFilter : public physics::b2ContactFilter
{
public:
	bool ShouldCollide(physics::b2Shape* shape1, physics::b2Shape* shape2) override;
};

#endif
