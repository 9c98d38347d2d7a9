#ifndef GAME_WORLD_PHYSICSCONTACTLISTENER_H
#define GAME_WORLD_PHYSICSCONTACTLISTENER_H

#include <physics/b2WorldCallbacks.h>

#include "lumora/core/vector3d.h"

class Character;
class LevelObject;

//! Turns the contact points of the world step into game events: projectiles explode and bounce,
//! vehicles hear their collisions, characters are hit, the player starts climbing, hard hits
//! knock batched props loose. What would change bodies (explosions, impacts) is queued and run
//! by runQueued once the step has returned.
class PhysicsContactListener : public physics::b2ContactListener
{
public:
	void Add(const physics::b2ContactPoint* point) override;
	void Persist(const physics::b2ContactPoint* point) override;
	void Remove(const physics::b2ContactPoint* point) override;
	void Result(const physics::b2ContactResult* result) override;

	//! Runs the queued explosions and impacts in the order they came; call right after Step.
	static void runQueued();
	//! Entries waiting for runQueued.
	static int queuedCount();
	//! Forgets every queued entry without running it (the world goes).
	static void dropQueued();
	//! A shape that goes is forgotten by the entries that name it.
	static void forgetShape(const physics::b2Shape* shape);

	//! A contact point whose numbers are all finite; others are dropped with a log line.
	static bool pointUsable(const physics::b2ContactPoint& point);

	//! The ray probes of the player's climb over the obstacle it pushes against (towards: the unit
	//! normal from the player to the obstacle; thickness in Box2D units): starts the climb, turns
	//! the player away, or does nothing.
	static void climbProbes(Character& player, physics::b2Shape* obstacle, const lumora::core::vector3df& towards,
		float thickness, bool playerFirst);

private:
	static bool sensorCircleRule(const physics::b2ContactPoint& point, bool first);
	static bool projectileRule(const physics::b2ContactPoint& point, bool first);
	static bool vehicleSensorRule(const physics::b2ContactPoint& point, bool first);
	static void vehicleRules(const physics::b2ContactPoint& point);
	static void knockOffRule(physics::b2Shape* prop, physics::b2Shape* hitter);
	static void climbRule(const physics::b2ContactPoint& point, bool first);
	static void roofRule(const physics::b2ContactPoint& point);
};

#endif
