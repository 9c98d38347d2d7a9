#ifndef GAME_WORLD_PHYSICSDESTRUCTIONLISTENER_H
#define GAME_WORLD_PHYSICSDESTRUCTIONLISTENER_H

#include <physics/b2WorldCallbacks.h>

//! Forgets what names a shape that goes: its contact pairs and the knock-off slots it is the
//! prop or the hitter of.
class PhysicsDestructionListener : public physics::b2DestructionListener
{
public:
	void SayGoodbye(physics::b2Joint* joint) override;
	void SayGoodbye(physics::b2Shape* shape) override;

	//! Frees every knock-off slot naming the shape, as hitter or as prop, so that none keeps a
	//! freed shape. Returns how many were freed.
	static int releaseKnockOffSlots(const physics::b2Shape* shape);
	//! Unlinks every contact pair naming the shape.
	static int releasePairs(const physics::b2Shape* shape);
};

#endif
