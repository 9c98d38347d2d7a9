/*
 * Builds the physics side of the driving tests: a world for each test and bare vehicles whose
 * bodies live in it. A vehicle destroys its own body, so TearDown clears the vehicles before the
 * base class takes the world down, and loadRoad may swap the world only while there are none.
 */
#include "VehicleDriveFixture.h"

#include <cmath>

#include <physics/Box2D.h>

DriveTestVehicle::DriveTestVehicle()
{
	wheelCount = 4;
	wheels = new WheelRecord[4]();
}

DriveTestVehicle::~DriveTestVehicle()
{
	if (body != nullptr && PhysicAttributes::world() != nullptr)
		PhysicAttributes::world()->DestroyBody(body);
	body = nullptr;
	delete[] wheels;
	wheels = nullptr;
	wheelCount = 0;
}

void VehicleDriveTest::SetUp() { PhysicAttributes::createWorld(); }

void VehicleDriveTest::TearDown()
{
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
	mVehicles.push_back(std::make_unique<DriveTestVehicle>());
	DriveTestVehicle& v = *mVehicles.back();
	v.setFlags(LevelObject::kFlagEnabled);
	v.LevelObject::setPosition(lumora::core::vector3df(x, y, 0.0f));
	if (!withBody)
		return v;
	physics::b2BodyDef def;
	// A physics unit is 100 game units, so x = 250 becomes 2.5.
	def.position.Set(x / 100.0f, y / 100.0f);
	def.isBullet = true;
	v.body = PhysicAttributes::world()->CreateBody(&def);
	physics::b2PolygonDef box;
	box.SetAsBox(0.9f, 1.35f);
	box.density = 1.0f;
	v.body->CreateShape(&box);
	v.savedMass = {kMass, physics::b2Vec2(0.0f, 0.0f), kInertia};
	// This replaces the mass that density would give, 1.8 x 2.7 x 1 = 4.86, with 1000.
	v.body->SetMass(&v.savedMass);
	v.mass = static_cast<std::uint32_t>(kMass);
	return v;
}

void VehicleDriveTest::setVelocity(DriveTestVehicle& v, float vx, float vy)
{
	v.body->SetLinearVelocity(physics::b2Vec2(vx, vy));
	v.velocity.set(vx, vy, 0.0f);
	v.speed = std::sqrt(vx * vx + vy * vy);
}
