#ifndef KESTRANE_TESTS_GAME_VEHICLES_DRIVETESTVEHICLE_H
#define KESTRANE_TESTS_GAME_VEHICLES_DRIVETESTVEHICLE_H

#include <cstdint>
#include <vector>

#include <physics/Box2D.h>

#include "Game/Vehicles/Vehicle.h"
#include "Game/Vehicles/WheelRecord.h"
#include "Game/World/PhysicAttributes.h"

// Without the test framework, so that the benchmarks build their vehicles the tests' way.

//! The least vehicle kind: no model, no driving model, four cleared wheels; it counts the halts and
//! logs its crashes where it is told to.
class DriveTestVehicle : public Vehicle
{
public:
	DriveTestVehicle()
	{
		wheelCount = 4;
		wheels = new WheelRecord[4]();
	}
	~DriveTestVehicle() override
	{
		if (body != nullptr && PhysicAttributes::world() != nullptr)
			PhysicAttributes::world()->DestroyBody(body);
		body = nullptr;
		delete[] wheels;
		wheels = nullptr;
		wheelCount = 0;
	}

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
	//! Written into the crash log when one is set, then handled as any vehicle does.
	void onCollision(const lumora::core::vector3df& relativeVelocity, int otherType, Vehicle* other) override
	{
		if (crashLog != nullptr)
			crashLog->push_back({this, relativeVelocity, otherType});
		Vehicle::onCollision(relativeVelocity, otherType, other);
	}

	//! One crash a vehicle was told of.
	struct SCrash
	{
		const Vehicle* vehicle;
		lumora::core::vector3df relativeVelocity;
		int otherType;
	};
	int halts = 0;
	std::vector<SCrash>* crashLog = nullptr;
};

namespace sedan_chassis
{
inline constexpr float kMass = 1000.0f;
inline constexpr float kInertia = 1957.5f;

//! Enables the vehicle at the position (game units) and, in the level's physics world, gives it
//! the sedan's chassis: a 1.8 x 2.7 box of mass 1000, inertia 1957.5. Returns the chassis shape.
inline physics::b2Shape* build(Vehicle& v, float x, float y, bool bullet = true)
{
	v.setFlags(LevelObject::kFlagEnabled);
	v.LevelObject::setPosition(lumora::core::vector3df(x, y, 0.0f));
	physics::b2BodyDef def;
	def.position.Set(x / 100.0f, y / 100.0f);
	def.isBullet = bullet;
	v.body = PhysicAttributes::world()->CreateBody(&def);
	physics::b2PolygonDef box;
	box.SetAsBox(0.9f, 1.35f);
	box.density = 1.0f;
	physics::b2Shape* shape = v.body->CreateShape(&box);
	v.savedMass = {kMass, physics::b2Vec2(0.0f, 0.0f), kInertia};
	v.body->SetMass(&v.savedMass);
	v.mass = static_cast<std::uint32_t>(kMass);
	return shape;
}
} // namespace sedan_chassis

#endif
