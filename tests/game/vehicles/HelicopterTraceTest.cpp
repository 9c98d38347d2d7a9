/*
 * Puts a helicopter and a car into a fresh object manager, sets the helicopter's fields by hand,
 * writes one trace tick to a CSV file and searches its text for the expected rows. The physics
 * world and the object manager are created first and torn down after the last check.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Dev/VehicleTrace.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/Vehicles/Car.h"
#include "Game/Vehicles/Helicopter.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/PhysicAttributes.h"
#include "fixtures/TempDir.h"

// The helicopter's rows of the world trace, beside a car that has none of them.
namespace helicoptertracetest
{
TEST(HelicopterTrace, AHelicopterShowsItsRotorAltitudeAndLeanAndACarNone)
{
	PhysicAttributes::createWorld();
	GameObjectManager* objects = GameObjectManager::createInstance();
	auto* heli = new Helicopter();
	heli->setName("Heli_01");
	heli->setFlags(LevelObject::kFlagEnabled);
	objects->addObject(heli, GameObjectManager::kActive);
	auto* car = new Car();
	car->setName("CarSedan_01");
	car->setFlags(LevelObject::kFlagEnabled);
	objects->addObject(car, GameObjectManager::kActive);

	TempDir dir;
	WorldTrace trace;
	addVehicleTrace(trace);
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("heli.csv"), error)) << error;
	heli->rotorState = Helicopter::ERS_SPINNING_UP;
	heli->rotorRate = 0.015f;
	// The heights average 1600 / 4 = 400, the altitude expected below.
	const float heights[4] = {400.0f, 420.0f, 380.0f, 400.0f};
	for (int i = 0; i < 4; ++i)
		heli->wheels[i].contactPoint.Z = heights[i];
	heli->wheels[0].verticalSpeed = -250.5f;
	heli->tilt = 0.5f;
	heli->rotationDegrees.Y = 0.3054f;
	// Four decimals would give -0.0000; the expected row has no sign.
	heli->rotationDegrees.Z = -0.0000001f;
	trace.update(1);
	trace.close();
	const std::string text = dir.read("heli.csv");
	const std::vector<std::string> rows = {"1,Heli_01,rotor,1",	   "1,Heli_01,rotorRate,0.01500", "1,Heli_01,alt,400.00",
										   "1,Heli_01,vz,-250.50", "1,Heli_01,tilt,0.500",		  "1,Heli_01,pitch,0.3054",
										   "1,Heli_01,roll,0.0000"};
	// The newline ends the match: without it "rotor,1" would also be found in a row ending in 12.
	for (const std::string& row : rows)
		EXPECT_NE(text.find(row + "\n"), std::string::npos) << row << "\n" << text;
	EXPECT_EQ(text.find("CarSedan_01,rotor"), std::string::npos) << text;
	GameObjectManager::destroyInstance();
	PhysicAttributes::destroyWorld();
}
} // namespace helicoptertracetest
