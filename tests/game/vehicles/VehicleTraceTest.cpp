/*
 * Checks that the world trace writes a vehicle's state, and later only what changed, and that the
 * halt and immovable script commands act on the vehicle they name. The fixture sets up the physics
 * world, then the object manager, then one car with a chassis. The tests set the car's fields
 * directly and read the result from the trace file or from the car itself.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Dev/DevScript.h"
#include "Game/Dev/VehicleTrace.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/Vehicles/Car.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/PhysicAttributes.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace vehicletracetest
{
using lumora::core::vector3df;

// The box is 180 by 450 and 140 high, centred in X and Y and standing on Z 0.
class BoxNode : public lumora::scene::CEmptySceneNode
{
public:
	BoxNode() { Box = lumora::core::aabbox3df(-90.0f, -225.0f, 0.0f, 90.0f, 225.0f, 140.0f); }
};

//! A named car with its chassis in the active list of a fresh object manager.
class VehicleTrace : public ::testing::Test
{
protected:
	void SetUp() override
	{
		PhysicAttributes::createWorld();
		objects = GameObjectManager::createInstance();
		car = new Car();
		car->setName("CarSedan_01");
		car->mass = 1000;
		car->rootNode = &root;
		car->rotationDegrees.X = 90.0f;
		car->setFlags(LevelObject::kFlagEnabled | LevelObject::kFlagShown);
		car->setPosition(vector3df(62400.0f, 14100.0f, 0.0f));
		// Mass, root node, rotation and position are set before this call, so the chassis is made
		// for a complete car.
		car->createPhysics();
		objects->addObject(car, GameObjectManager::kActive);
	}
	void TearDown() override
	{
		// The reverse of SetUp: destroying a Box2D world frees its bodies, and the car still
		// refers to one.
		GameObjectManager::destroyInstance();
		PhysicAttributes::destroyWorld();
	}

	BoxNode root;
	GameObjectManager* objects = nullptr;
	Car* car = nullptr;
};

TEST_F(VehicleTrace, EachVehicleShowsItsStateBesideTheObjectFields)
{
	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("cars.csv"), error)) << error;
	car->vehicleFlags = Vehicle::kDriveForward | Vehicle::kSteerGiven | Vehicle::kDriveBrake;
	car->gear = 2;
	car->speed = 12.5f; // 45 km/h
	car->health = 80;
	trace.update(1);
	car->health = 70;
	trace.update(2);
	trace.close();
	const std::string text = dir.read("cars.csv");
	// The slot is handed out at run time, so the expected row takes it from the car.
	const std::string slot = std::to_string(car->getPhysicAttributes()->slot);
	const std::vector<std::string> rows = {"1,CarSedan_01,health,80", "1,CarSedan_01,kmh,45", "1,CarSedan_01,heading,90.00",
								  "1,CarSedan_01,gear,2", "1,CarSedan_01,drive,9", "1,CarSedan_01,body,1",
								  "1,CarSedan_01,slot," + slot, "1,CarSedan_01,x,62400.00", "2,CarSedan_01,health,70"};
	for (const std::string& row : rows)
		EXPECT_NE(text.find(row + "\n"), std::string::npos) << row << "\n" << text;
	EXPECT_EQ(text.find("2,CarSedan_01,kmh"), std::string::npos) << "unchanged values are not written again";
}

TEST_F(VehicleTrace, TheDevCommandsHaltAndPinTheNamedVehicle)
{
	DevScript script;
	std::string error;
	ASSERT_TRUE(script.parse("1 halt CarSedan_01\n2 immovable CarSedan_01 1\n3 immovable CarSedan_01 0\n4 halt Nobody\n",
							 "cars.txt", error))
		<< error;
	// Both flags are set to show that halt takes away the forward drive and leaves the brake.
	car->vehicleFlags = Vehicle::kDriveForward | Vehicle::kDriveBrake;
	car->velocity.set(3.0f, 0.0f, 0.0f);
	EXPECT_TRUE(runVehicleCommand(script.takeDue(1).at(0)));
	EXPECT_EQ(car->vehicleFlags, Vehicle::kDriveBrake);
	EXPECT_EQ(car->velocity, vector3df(0.0f, 0.0f, 0.0f));
	EXPECT_TRUE(runVehicleCommand(script.takeDue(2).at(0)));
	EXPECT_EQ(car->immovable, 1);
	EXPECT_TRUE(runVehicleCommand(script.takeDue(3).at(0)));
	EXPECT_EQ(car->immovable, 0);
	LogCapture log(lumora::ELL_WARNING);
	// A name that no vehicle has still parses; it is refused only when the command runs.
	EXPECT_FALSE(runVehicleCommand(script.takeDue(4).at(0)));
	EXPECT_TRUE(log.contains("Nobody")) << log.text();
}
} // namespace vehicletracetest
