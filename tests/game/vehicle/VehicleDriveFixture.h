#ifndef KESTRANE_TESTS_GAME_VEHICLE_VEHICLEDRIVEFIXTURE_H
#define KESTRANE_TESTS_GAME_VEHICLE_VEHICLEDRIVEFIXTURE_H

#include <memory>

#include <gtest/gtest.h>

#include "Game/Kestrane/Vehicle/Vehicle.h"
#include "game/world/PhysicsWorldFixture.h"

class NavMeshWriter;

//! The least vehicle kind: no model, no driving model, four cleared wheels; it counts the halts.
class DriveTestVehicle : public Vehicle
{
public:
	DriveTestVehicle();
	~DriveTestVehicle() override;

	void onEvent(int code) override
	{
		++halts;
		Vehicle::onEvent(code);
	}
	int getDriverEnterAnimation() override { return -1; }
	int getPassengerEnterAnimation() override { return -1; }
	int getDriverExitAnimation() override { return -1; }
	int getPassengerExitAnimation() override { return -1; }
	bool hasDoorsSlot() override { return true; }
	void loadExplosionAnimation() override {}
	void stepDriving(float) override {}
	void applyImpactToWheels(const lumora::core::vector3df&, float) override {}

	int halts = 0;
};

//! A physics world (over a navigation mesh the test writes, or an empty one) and enabled test
//! vehicles with the sedan's chassis: a 1.8 x 2.7 box of mass 1000, inertia 1957.5.
class VehicleDriveTest : public PhysicsWorldTest
{
protected:
	static constexpr float kMass = 1000.0f;
	static constexpr float kInertia = 1957.5f;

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
