#ifndef GAME_WORLD_PHYSICSUPDATEPAIRS_H
#define GAME_WORLD_PHYSICSUPDATEPAIRS_H

#include <vector>

class LevelObject;
struct SContactPair;

//! The steps of the per-frame update, in the order it runs them.
class PhysicsUpdatePairs
{
public:
	//! Drops the pairs whose boxes drifted apart and turns the others into heights.
	static void updatePairs();
	//! Wheels onto raised floors, and the model at the wheels' mean height.
	static void liftWheels(const std::vector<LevelObject*>& vehicles);
	//! Refilters the static shape of every pair whose collide decision changed.
	static void refilterPairs();
	static void moveCollisionMeshes(const std::vector<LevelObject*>& vehicles);
	//! The player standing on a parked vehicle's roof keeps that height; one who left it is let go.
	static void keepPlayerOnRoofs(const std::vector<LevelObject*>& vehicles);

	//! Whether the object may take a support or a ceiling from a pair: vehicles, projectiles and
	//! characters that are not in a climb.
	static bool takesHeights(LevelObject* object);
	//! The height of the static shape's top at (x, y) in Box2D units: a flat slab's top, or the
	//! sloped top through the first three corners.
	static float topHeightAt(const SContactPair& pair, float x, float y);
	//! That top as h = a x + b y + c.
	struct STopPlane
	{
		float a, b, c;
	};
	static STopPlane topPlane(const SContactPair& pair);

private:
	//! The heights of one pair for each body record of its object.
	static void applyPair(const SContactPair& pair, int kind);
};

#endif
