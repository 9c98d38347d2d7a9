#ifndef GAME_WORLD_PHYSICSCONTACTFILTER_H
#define GAME_WORLD_PHYSICSCONTACTFILTER_H

#include <physics/b2WorldCallbacks.h>

class LevelObject;

//! Decides whether two touching shapes of the flat world really meet in three dimensions: the
//! category, mask and group bits, then the game's rules for seats, roofs and throwers, then the
//! height ranges. A static shape against an owned one is recorded in the contact-pair list, which
//! also gives the object its floor or ceiling.
class PhysicsContactFilter : public physics::b2ContactFilter
{
public:
	bool ShouldCollide(physics::b2Shape* shape1, physics::b2Shape* shape2) override;

	//! The bit rules alone: all-zero shapes meet nothing, wall bodies only their own object,
	//! group 999 everything the mask test refuses.
	static bool bitsCollide(const physics::b2Shape* shape1, const physics::b2Shape* shape2);

private:
	//! The game rules for two owners; false when they must pass through each other.
	static bool ownersMayMeet(LevelObject* owner1, LevelObject* owner2);
	static bool staticPair(physics::b2Shape* staticShape, physics::b2Shape* objectShape, LevelObject* owner,
		float staticBottom, float staticTop, bool overlap, bool justPlaced);
};

#endif
