#include <cstdlib>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "ParkedCarLook.h"
#include "game/support/TraceValues.h"

// The parked sedan in the quay car park, run headless on the sample town with the camera over its
// roof: the trace must show the car with its chassis, standing in first gear where the level put
// it, and the saved frame its body colour in the middle of the view.
TEST(ParkedCarRun, TheSedanStandsInTheCarParkWithItsChassisAndShowsItsBody)
{
	namespace st = sample_town;
	const st::SPoint car = st::kCarSedanPosition;
	TempDir dir;
	const SProgramRun run = parked_car_look::run(dir, car, "car.png");
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	parked_car_look::expectNoMissing(run, {"car_sedan.bdae", "anim_car_door_left.bdae", "anim_car_door_right.bdae",
										   "p_smoke_00.bdae", "light_car_headlight_00.bdae", "light_car_light_00.bdae",
										   "light_car_light_01.bdae", st::kCarSedanObjectName});

	const std::map<std::string, std::string> sedan = lastTraceValues(dir.file("cars.csv"), st::kCarSedanObjectName);
	ASSERT_FALSE(sedan.empty()) << "no CarSedan_01 in the trace";
	EXPECT_EQ(sedan.count("body") ? sedan.at("body") : "", "1");
	ASSERT_TRUE(sedan.count("slot"));
	EXPECT_GE(std::atoi(sedan.at("slot").c_str()), 0);
	EXPECT_EQ(sedan.count("kmh") ? sedan.at("kmh") : "", "0");
	EXPECT_EQ(sedan.count("gear") ? sedan.at("gear") : "", "1");
	EXPECT_EQ(sedan.count("x") ? sedan.at("x") : "", std::to_string(car.X) + ".00");
	EXPECT_EQ(sedan.count("y") ? sedan.at("y") : "", std::to_string(car.Y) + ".00");
	EXPECT_EQ(sedan.count("z") ? sedan.at("z") : "", "0.00");
	parked_car_look::expectCentreColour(dir.file("car.png"), st::kCarSedanColour);
}
