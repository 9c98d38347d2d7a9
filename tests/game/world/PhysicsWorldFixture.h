#ifndef KESTRANE_TESTS_GAME_WORLD_PHYSICSWORLDFIXTURE_H
#define KESTRANE_TESTS_GAME_WORLD_PHYSICSWORLDFIXTURE_H

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/World/PhysicAttributes.h"

class NavMeshWriter;

namespace physics
{
class b2Body;
}

//! A level's physics for one test: the mesh the writer gives in the static part, then the world;
//! the objects the test made are destroyed before both go.
class PhysicsWorldTest : public ::testing::Test
{
protected:
	void TearDown() override;
	//! Loads the writer's mesh and makes the world.
	void loadLevel(const NavMeshWriter& writer);
	//! An object made for the test and destroyed with the level.
	PhysicAttributes& object(int records = 1, bool takeSlot = true);
	//! Every body of the world that carries no owner, with its position and polygon corners in
	//! Box2D units.
	struct SWall
	{
		float x, y;
		std::vector<float> corners; // x, y pairs
		float bottom, top;
		int category, mask, group;
		float friction, density;
	};
	static std::vector<SWall> walls();

	std::vector<PhysicAttributes*> mObjects;
};

#endif
