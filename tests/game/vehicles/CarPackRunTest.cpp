#include <map>
#include <string>

#include <gtest/gtest.h>

#include "ParkedCarLook.h"
#include "game/support/TraceValues.h"

// The taxi and the police car in the town, run headless: both come into play with their models and
// a whole chassis, facing their records' ways, and the camera over the taxi sees its yellow.
namespace carpackruntest
{
std::string valueOf(const std::map<std::string, std::string>& values, const char* field)
{
	const auto found = values.find(field);
	return found != values.end() ? found->second : "";
}
} // namespace carpackruntest

TEST(CarPackRun, TheTaxiAndThePoliceCarStandInTheTownWithTheirChassisAndTheTaxiShowsYellow)
{
	using namespace carpackruntest;
	namespace st = sample_town;
	TempDir dir;
	const SProgramRun run = parked_car_look::run(dir, st::kCarTaxiPosition, "taxi.png");
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	parked_car_look::expectNoMissing(run, {"car_taxi.bdae", "car_police.bdae", "p_smoke_01.bdae", "anim_car_explode.bdae",
										   st::kCarTaxiObjectName, st::kCarPoliceObjectName});
	EXPECT_EQ(run.err.find("CreateShape"), std::string::npos) << "every chassis shape is taken";

	const struct
	{
		const char* name;
		st::SPoint at;
		int heading;
	} cars[] = {{st::kCarTaxiObjectName, st::kCarTaxiPosition, st::kCarTaxiHeading},
				{st::kCarPoliceObjectName, st::kCarPolicePosition, st::kCarPoliceHeading}};
	for (const auto& car : cars)
	{
		SCOPED_TRACE(car.name);
		const std::map<std::string, std::string> values = lastTraceValues(dir.file("cars.csv"), car.name);
		ASSERT_FALSE(values.empty()) << "not in the trace";
		EXPECT_EQ(valueOf(values, "model"), "1");
		EXPECT_EQ(valueOf(values, "body"), "1");
		EXPECT_EQ(valueOf(values, "kmh"), "0");
		EXPECT_EQ(valueOf(values, "x"), std::to_string(car.at.X) + ".00");
		EXPECT_EQ(valueOf(values, "y"), std::to_string(car.at.Y) + ".00");
		EXPECT_EQ(valueOf(values, "z"), "0.00");
		EXPECT_EQ(valueOf(values, "heading"), std::to_string(car.heading) + ".00") << "the compass heading of its record";
	}
	parked_car_look::expectCentreColour(dir.file("taxi.png"), st::kCarTaxiColour);
}
