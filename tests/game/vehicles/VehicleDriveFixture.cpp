/*
 * Gives drive tests a physics world and vehicles that the fixture owns. loadRoad swaps the world
 * for one over a mesh, so it has to run before addVehicle.
 */
#include "VehicleDriveFixture.h"

#include <cmath>

#include <physics/Box2D.h>

void VehicleDriveTest::SetUp() { PhysicAttributes::createWorld(); }

void VehicleDriveTest::TearDown()
{
	// The vehicles are freed before the base class tears down.
	mVehicles.clear();
	PhysicsWorldTest::TearDown();
}

void VehicleDriveTest::loadRoad(const NavMeshWriter& writer)
{
	ASSERT_TRUE(mVehicles.empty()) << "load the road before the vehicles";
	PhysicAttributes::destroyWorld();
	loadLevel(writer);
}

DriveTestVehicle& VehicleDriveTest::addVehicle(float x, float y, bool withBody)
{
	// The vector holds pointers, so references returned earlier stay valid when it grows.
	mVehicles.push_back(std::make_unique<DriveTestVehicle>());
	DriveTestVehicle& v = *mVehicles.back();
	if (!withBody)
	{
		v.setFlags(LevelObject::kFlagEnabled);
		v.LevelObject::setPosition(lumora::core::vector3df(x, y, 0.0f));
		return v;
	}
	sedan_chassis::build(v, x, y);
	return v;
}

void VehicleDriveTest::setVelocity(DriveTestVehicle& v, float vx, float vy)
{
	// Body, velocity and speed must agree: (3, 4) gives speed 5.
	v.body->SetLinearVelocity(physics::b2Vec2(vx, vy));
	v.velocity.set(vx, vy, 0.0f);
	v.speed = std::sqrt(vx * vx + vy * vy);
}
