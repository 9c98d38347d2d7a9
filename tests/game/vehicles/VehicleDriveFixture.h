#ifndef KESTRANE_TESTS_GAME_VEHICLES_VEHICLEDRIVEFIXTURE_H
#define KESTRANE_TESTS_GAME_VEHICLES_VEHICLEDRIVEFIXTURE_H

#include <memory>

#include <gtest/gtest.h>

#include "DriveTestVehicle.h"
#include "game/world/PhysicsWorldFixture.h"

class NavMeshWriter;

//! A physics world (over a navigation mesh the test writes, or an empty one) and enabled test
//! vehicles with the sedan's chassis: a 1.8 x 2.7 box of mass 1000, inertia 1957.5.
class VehicleDriveTest : public PhysicsWorldTest
{
protected:
	static constexpr float kMass = sedan_chassis::kMass;
	static constexpr float kInertia = sedan_chassis::kInertia;

	void SetUp() override;
	void TearDown() override;
	//! Replaces the world with one over the writer's mesh; call it before adding vehicles.
	void loadRoad(const NavMeshWriter& writer);
	//! An enabled vehicle with a body at the position (game units), facing -y.
	DriveTestVehicle& addVehicle(float x = 0.0f, float y = 0.0f, bool withBody = true);
	//! Sets the body's velocity (physics units per second) and the vehicle's speed to match.
	static void setVelocity(DriveTestVehicle& v, float vx, float vy);

	std::vector<std::unique_ptr<DriveTestVehicle>> mVehicles;
};

#endif
