#ifndef GAME_WORLD_PHYSICSCONTACTLISTENER_H
#define GAME_WORLD_PHYSICSCONTACTLISTENER_H

#include <physics/b2WorldCallbacks.h>

//! Stand-in for the game's contact listener: hears every contact point and does nothing with it.
class PhysicsContactListener : public physics::b2ContactListener
{
};

#endif
