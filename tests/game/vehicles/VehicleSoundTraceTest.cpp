// The engine sound in the developer tools: the trace shows what the engine-sound model was last
// handed, and "signal NAME 0|1" switches a vehicle's signal.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Dev/DevScript.h"
#include "Game/Dev/DevVehicleSignalCommands.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/Vehicles/Car.h"
#include "Game/World/GameObjectManager.h"
#include "IO/Audio/CarSounds.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"

namespace vehiclesoundtracetest
{
//! A named car with its engine-sound model in the active list of a fresh object manager.
class VehicleSoundTrace : public ::testing::Test
{
protected:
	void SetUp() override
	{
		objects = GameObjectManager::createInstance();
		car = new Car();
		car->setName("CarSedan_01");
		car->setFlags(LevelObject::kFlagEnabled | LevelObject::kFlagShown);
		car->carSounds = new CarSounds();
		car->carSoundsInput = new CarSoundsInput();
		objects->addObject(car, GameObjectManager::kActive);
	}
	void TearDown() override { GameObjectManager::destroyInstance(); }

	GameObjectManager* objects = nullptr;
	Car* car = nullptr;
};

TEST_F(VehicleSoundTrace, TheTraceShowsTheLastInputHandedToTheEngineModel)
{
	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("sound.csv"), error)) << error;
	trace.update(1);
	ASSERT_TRUE(car->setupEnginePreset(1));
	car->maxSpeedKmh = 120.0f;
	car->engineSpeed = 90.0f;
	car->engineSoundCommand = 1;
	car->gear = 3;
	car->gearShown = 3.0f;
	car->moveDirection = 1;
	car->vehicleFlags = Vehicle::kDriveForward;
	car->updateEngineSound();
	// The vehicle's own fields change again; the trace shows what was sent.
	car->gear = 4;
	trace.update(2);
	trace.close();
	const std::string text = dir.read("sound.csv");
	for (const std::string row : {"1,CarSedan_01,rpm,0", "1,CarSedan_01,load,0", "1,CarSedan_01,sgear,0",
								  "2,CarSedan_01,rpm,4000", "2,CarSedan_01,load,1", "2,CarSedan_01,sgear,3"})
		EXPECT_NE(text.find(row + "\n"), std::string::npos) << row << "\n" << text;
}

TEST_F(VehicleSoundTrace, SignalSwitchesTheNamedVehiclesSignal)
{
	DevScript script;
	std::string error;
	ASSERT_TRUE(script.parse("1 signal CarSedan_01 1\n2 signal CarSedan_01 0\n3 signal Nobody 1\n", "sound.txt", error))
		<< error;
	EXPECT_TRUE(DevVehicleSignalCommands::run(script.takeDue(1).at(0)));
	EXPECT_NE(car->vehicleFlags & Vehicle::kSignal, 0u);
	EXPECT_TRUE(DevVehicleSignalCommands::run(script.takeDue(2).at(0)));
	EXPECT_EQ(car->vehicleFlags & Vehicle::kSignal, 0u);
	LogCapture log(lumora::ELL_WARNING);
	EXPECT_FALSE(DevVehicleSignalCommands::run(script.takeDue(3).at(0)));
	EXPECT_TRUE(log.contains("Nobody")) << log.text();

	for (const char* line : {"1 signal CarSedan_01", "1 signal CarSedan_01 2", "1 signal CarSedan_01 1 2"})
	{
		DevScript bad;
		EXPECT_FALSE(bad.parse(std::string(line) + "\n", "sound.txt", error)) << line;
		EXPECT_NE(error.find("signal"), std::string::npos) << error;
	}
}
} // namespace vehiclesoundtracetest
