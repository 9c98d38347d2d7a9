/*
 * Runs the world trace by hand: each test puts a car, the first also two characters, into a fresh
 * object manager, sets their fields between calls of update and then searches the CSV text. The
 * number passed to update is the tick that starts a row, followed by object name, field and value.
 * A row is due when a value differs from the one last shown, so both tests also look for rows that
 * must not be there.
 */
#include <string>

#include <gtest/gtest.h>

#include "Game/Dev/CharacterTrace.h"
#include "Game/Dev/VehicleTrace.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/Characters/Character.h"
#include "Game/Vehicles/Car.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/PhysicAttributes.h"
#include "fixtures/TempDir.h"

// The scripted-driving rows: none while a value rests, then every change, the return to rest too.
namespace scripteddrivetracetest
{
TEST(ScriptedDriveTrace, RowsStartWhenAValueLeavesRestAndFollowEveryChange)
{
	// The physics world is made before the objects and destroyed after them.
	PhysicAttributes::createWorld();
	GameObjectManager* objects = GameObjectManager::createInstance();
	auto* car = new Car();
	car->setName("RaceCar_01");
	car->setFlags(LevelObject::kFlagEnabled);
	objects->addObject(car, GameObjectManager::kActive);
	auto* driver = new Character();
	driver->setName("Racer_01");
	objects->addObject(driver, GameObjectManager::kActive);
	auto* walker = new Character();
	walker->setName("Walker_01");
	objects->addObject(walker, GameObjectManager::kActive);

	TempDir dir;
	WorldTrace trace;
	addVehicleTrace(trace);
	addCharacterTrace(trace);
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("drive.csv"), error)) << error;
	// At rest; a new steer direction with no amount steers nothing.
	car->throttle = 0.0f;
	car->steerAmount = 0.0f;
	car->cruiseSpeed = 0.0f;
	driver->flags = 0;
	walker->flags = 0;
	trace.update(1);
	car->steerDirection = 0;
	trace.update(2);
	car->throttle = 0.5f;
	// Direction and amount share one row: this call is expected as 1:0.25.
	car->steer(1, 0.25f);
	car->cruiseSpeed = 10.0f;
	driver->flags = Character::kDriverFlag;
	trace.update(3);
	// The direction turns while the amount stays 0.25, and that alone must give a row; throttle
	// and cruise are untouched and give none at tick 4.
	car->steer(0, 0.25f);
	driver->flags = Character::kPassengerFlag;
	trace.update(4);
	car->throttle = 0.0f;
	car->steerAmount = 0.0f;
	car->cruiseSpeed = 0.0f;
	driver->flags = 0;
	trace.update(5);
	// Nothing has changed since tick 5, so the zeros written there must not be repeated.
	trace.update(6);
	trace.close();

	const std::string text = dir.read("drive.csv");
	for (const char* row :
		 {"3,RaceCar_01,throttle,0.50\n", "3,RaceCar_01,steer,1:0.25\n", "3,RaceCar_01,cruise,10.00\n",
		  "3,Racer_01,seat,1\n", "3,Racer_01,flags,0x400\n", "4,RaceCar_01,steer,0:0.25\n", "4,Racer_01,seat,2\n",
		  "4,Racer_01,flags,0x2000000\n", "5,RaceCar_01,throttle,0.00\n", "5,RaceCar_01,steer,0:0.00\n",
		  "5,RaceCar_01,cruise,0.00\n", "5,Racer_01,seat,0\n", "5,Racer_01,flags,0x0\n"})
		EXPECT_NE(text.find(row), std::string::npos) << row << " missing from\n" << text;
	// Prefixes without a value, so a row with any value fails; the walker's two have no tick
	// either and cover the whole run.
	for (const char* absent : {"1,RaceCar_01,throttle", "1,RaceCar_01,steer,", "2,RaceCar_01,steer,", "1,RaceCar_01,cruise",
							   "1,Racer_01,seat", "1,Racer_01,flags", "Walker_01,seat", "Walker_01,flags", "6,RaceCar_01,steer,",
							   "6,Racer_01,flags", "4,RaceCar_01,throttle", "4,RaceCar_01,cruise"})
		EXPECT_EQ(text.find(absent), std::string::npos) << absent << " in\n" << text;
	GameObjectManager::destroyInstance();
	PhysicAttributes::destroyWorld();
}
// The read-back clears the drive state and the steering every frame before the trace runs: the
// rows show what the frame drove with until a new state is set.
TEST(ScriptedDriveTrace, TheDriveAndSteeringTheReadBackClearedStillShow)
{
	PhysicAttributes::createWorld();
	GameObjectManager* objects = GameObjectManager::createInstance();
	auto* car = new Car();
	car->setName("RaceCar_01");
	car->setFlags(LevelObject::kFlagEnabled);
	objects->addObject(car, GameObjectManager::kActive);

	TempDir dir;
	WorldTrace trace;
	addVehicleTrace(trace);
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("drive.csv"), error)) << error;
	// keepFrameDrive has to come first: the next two lines wipe the drive bits and the steer
	// amount it keeps for the trace.
	const auto readBack = [car] {
		car->keepFrameDrive();
		car->vehicleFlags &= ~Vehicle::kDriveStateMask;
		car->steerAmount = 0.0f;
	};
	car->setDriveStateForward(0.5f);
	car->steer(0, 0.5f);
	readBack();
	trace.update(1);
	car->setDriveStateBrake(1.0f);
	trace.update(2); // set for the coming step: shown at once
	// Keeps the brake, so drive stays 8 at tick 3 and gives no row, while the kept steering falls
	// from 0.50 to 0.00.
	readBack();
	trace.update(3);
	readBack(); // a frame without driving
	trace.update(4);
	trace.close();

	const std::string text = dir.read("drive.csv");
	for (const char* row : {"1,RaceCar_01,drive,1\n", "1,RaceCar_01,steer,0:0.50\n", "2,RaceCar_01,drive,8\n",
							"3,RaceCar_01,steer,0:0.00\n", "4,RaceCar_01,drive,0\n"})
		EXPECT_NE(text.find(row), std::string::npos) << row << " missing from\n" << text;
	EXPECT_EQ(text.find("3,RaceCar_01,drive,"), std::string::npos) << "braking still\n" << text;
	GameObjectManager::destroyInstance();
	PhysicAttributes::destroyWorld();
}
} // namespace scripteddrivetracetest
