#ifndef GAME_WORLD_PHYSICSDESTRUCTIONLISTENER_H
#define GAME_WORLD_PHYSICSDESTRUCTIONLISTENER_H

#include <physics/b2WorldCallbacks.h>

//! Forgets what names a shape that goes: its contact pairs, the knock-off slots it is the prop or
//! the hitter of (a flying prop put back first) and the contact events queued for it; and clears
//! the owner's field a joint that goes names in its user data.
class PhysicsDestructionListener : public physics::b2DestructionListener
{
public:
	void SayGoodbye(physics::b2Joint* joint) override;
	void SayGoodbye(physics::b2Shape* shape) override;

	//! Unlinks every contact pair naming the shape.
	static int releasePairs(const physics::b2Shape* shape);
};

#endif
