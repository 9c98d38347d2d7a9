#ifndef GAME_WORLD_PHYSICSDESTRUCTIONLISTENER_H
#define GAME_WORLD_PHYSICSDESTRUCTIONLISTENER_H

#include <physics/b2WorldCallbacks.h>

//! Stand-in for the game's destruction listener: does nothing when a joint or shape goes.
class PhysicsDestructionListener : public physics::b2DestructionListener
{
public:
	void SayGoodbye(physics::b2Joint* joint) override;
	void SayGoodbye(physics::b2Shape* shape) override;
};

#endif
