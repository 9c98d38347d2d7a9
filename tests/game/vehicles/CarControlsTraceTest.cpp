// The trace of the driving controls: a vehicle's tilt steer and throttle, and the enter button.
#include <string>

#include <gtest/gtest.h>

#include "Game/Dev/HudTrace.h"
#include "Game/Dev/VehicleTrace.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/HUD/CHudManager.h"
#include "Game/World/GameObjectManager.h"
#include "fixtures/TempDir.h"
#include "game/vehicles/VehicleDriveFixture.h"

namespace carcontrolstracetest
{

// Two trace updates are compared: the first writes the values as they stand, the second just those
// that changed. Numbers come out with two decimals, so 0.54f is found as 0.54.
TEST(CarControlsTrace, VehiclesShowTheirTiltInputsAndTheHudItsEnterButton)
{
	GameObjectManager* objects = GameObjectManager::createInstance();
	CHudManager* hud = CHudManager::create();
	hud->init();
	hud->useFootLayout();
	hud->refreshLayout();
	DriveTestVehicle* car = new DriveTestVehicle();
	car->setName("CarSedan_01");
	// The test does not delete the car itself; it is handed to the manager, which is destroyed at
	// the end.
	objects->addObject(car, GameObjectManager::kActive);

	TempDir dir;
	WorldTrace trace;
	std::string error;
	ASSERT_TRUE(trace.open(dir.file("drive.csv"), error)) << error;
	addVehicleTrace(trace);
	trace.addSource(&HudTrace::traceHud);
	car->steerInput2 = 0.54f;
	car->auxInputValue = -1.0f;
	hud->showEnterVehicleButton();
	trace.update(1);
	// Changes the steer but leaves the other input at -1, so the second update must write no aux
	// row.
	car->steerInput2 = 0.0f;
	hud->hideEnterVehicleButton();
	trace.update(2);
	HudTrace::forget(trace);
	trace.close();

	// Read after the close, when all rows are in the file.
	const std::string text = dir.read("drive.csv");
	for (const char* row : {"1,CarSedan_01,steer2,0.54", "1,CarSedan_01,aux,-1.00", "1,hud,enter,1", "2,CarSedan_01,steer2,0.00",
							"2,hud,enter,0"})
		EXPECT_NE(text.find(std::string(row) + "\n"), std::string::npos) << row << "\n" << text;
	EXPECT_EQ(text.find("2,CarSedan_01,aux"), std::string::npos) << "unchanged";
	GameObjectManager::destroyInstance();
	CHudManager::destroy();
}

} // namespace carcontrolstracetest
