#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/support/SourceTreeFile.h"
#include "game/support/TraceRows.h"
#include "samplepack/SampleTown.h"

// One headless run on the sample town (junction.txt beside this file): a driver takes the taxi's
// wheel in Avenue A1's southbound lane and drives it along the navigation mesh's lanes through the
// junction with Street S1. Its trace is read once and asked which behaviour drives, where each
// waypoint lies and where the taxi goes after the junction.
// One process: JunctionRun JunctionRun.*
namespace junctionruntest
{
namespace st = sample_town;
using trace_rows::SRow;

constexpr int kFrames = 1300;
constexpr int kSeatedTick = 1002;
constexpr const char* kTaxi = "Taxi_01";
constexpr const char* kDriver = "TaxiDriver";

struct SRun
{
	std::string failure;
	std::vector<SRow> rows;
};

const SRun& theRun()
{
	static const SRun run = [] {
		SRun made;
		TempDir dir;
		if (!dir.write("junction.txt", testsupport::sourceTreeFile("tests/game/vehicles/junction.txt")))
		{
			made.failure = "the script could not be written";
			return made;
		}
		const SProgramRun program =
			runGameProgram({"--headless", "--virtual-clock", "--dev-start", "play", "--dev-script", "junction.txt",
							"--world-trace", "junction.csv", "--frames", std::to_string(kFrames), "--data", samplePackDataDir()},
						   dir.path());
		if (program.exitCode != 0)
			made.failure = program.describe();
		else
			made.rows = trace_rows::readTrace(dir.file("junction.csv"));
		return made;
	}();
	return run;
}

struct SDirection
{
	int dx, dy;
};

//! The directions of the lanes whose centre line holds the coordinate pair: traffic keeps right,
//! so an avenue's west lane runs south and a street's south lane east.
std::vector<SDirection> lanesAt(float x, float y)
{
	std::vector<SDirection> found;
	const auto near = [](float a, float b) { return std::fabs(a - b) < 1.0f; };
	for (int i = 0; i < st::kAvenueCount; ++i)
	{
		const float west = static_cast<float>(st::avenueWest(i) + st::kWalkwayWidth);
		if (near(x, west + 0.5f * st::kLaneWidth))
			found.push_back({0, -1});
		if (near(x, west + 1.5f * st::kLaneWidth))
			found.push_back({0, 1});
	}
	for (int j = 0; j < st::kStreetCount; ++j)
	{
		const float south = static_cast<float>(st::streetSouth(j) + st::kWalkwayWidth);
		if (near(y, south + 0.5f * st::kLaneWidth))
			found.push_back({1, 0});
		if (near(y, south + 1.5f * st::kLaneWidth))
			found.push_back({-1, 0});
	}
	return found;
}

float numberAt(const std::vector<SRow>& rows, const std::string& subject, const std::string& field, int tick)
{
	const std::string value = trace_rows::valueAt(rows, subject, field, tick);
	return value.empty() ? NAN : std::strtof(value.c_str(), nullptr);
}

class JunctionRun : public ::testing::Test
{
protected:
	void SetUp() override { ASSERT_EQ(theRun().failure, ""); }
	const std::vector<SRow>& rows() const { return theRun().rows; }
};

TEST_F(JunctionRun, ThePedestrianAtTheWheelDrivesTheLanesOfTheMesh)
{
	EXPECT_EQ(trace_rows::valueAt(rows(), kTaxi, "driver", kSeatedTick), kDriver);
	EXPECT_EQ(trace_rows::valueAt(rows(), kTaxi, "nav", kSeatedTick), "road") << "the driver command puts it on its lane";
	const int driving = trace_rows::firstTick(rows(), kDriver, "behaviour", "TrafficDrive", kSeatedTick);
	EXPECT_GT(driving, kSeatedTick);
	EXPECT_LT(driving, kSeatedTick + 5);
	EXPECT_GT(trace_rows::firstTick(rows(), kDriver, "behaviour", "TrafficArrived", driving), driving)
		<< "he reaches a waypoint and takes the next";
	EXPECT_EQ(trace_rows::valueAt(rows(), kTaxi, "lane", kFrames - 1), "1") << "the town's lanes are one lane wide";
}

TEST_F(JunctionRun, EveryWaypointLiesMidLaneAheadOfTheLastInTheLanesDirection)
{
	// The waypoints in turn: each the middle of a lane across a triangle's exit edge, reached by
	// going the way that lane runs, through the junction too.
	int waypoints = 0;
	float lastX = NAN, lastY = NAN;
	for (const SRow& row : rows())
	{
		if (row.Subject != kDriver || row.Field != "dest" || row.Value == "none")
			continue;
		const float x = std::strtof(row.Value.c_str(), nullptr);
		const float y = std::strtof(row.Value.c_str() + row.Value.find(' '), nullptr);
		if (!std::isnan(lastX) && (x != lastX || y != lastY))
		{
			++waypoints;
			bool along = false;
			for (const SDirection& d : lanesAt(x, y))
				along |= (x - lastX) * static_cast<float>(d.dx) + (y - lastY) * static_cast<float>(d.dy) > 0.0f;
			EXPECT_TRUE(along) << "tick " << row.Tick << ": " << row.Value << " after " << lastX << " " << lastY;
		}
		lastX = x;
		lastY = y;
	}
	EXPECT_GT(waypoints, 5);
}

TEST_F(JunctionRun, TheTaxiCrossesTheJunctionAndDrivesOnInTheLaneItTookThere)
{
	const int into = trace_rows::firstTick(rows(), kTaxi, "route", "junction 0", kSeatedTick);
	const int into1 = trace_rows::firstTick(rows(), kTaxi, "route", "junction 1", kSeatedTick);
	const int into2 = trace_rows::firstTick(rows(), kTaxi, "route", "junction 2", kSeatedTick);
	int routed = -1;
	for (int t : {into, into1, into2})
		if (t > 0 && (routed < 0 || t < routed))
			routed = t;
	ASSERT_GT(routed, 0) << "the route runs into the junction";
	const int entered = trace_rows::firstTick(rows(), kTaxi, "nav", "junction", routed);
	ASSERT_GT(entered, routed) << "the taxi follows its route into the junction";
	const int left = trace_rows::firstTick(rows(), kTaxi, "nav", "road", entered);
	ASSERT_GT(left, entered) << "and out of it";
	// Two and a half seconds on (a turn swings wide), it has settled in a lane and drives the way
	// that lane runs.
	const int settled = left + 150;
	ASSERT_LT(settled, kFrames);
	const float x = numberAt(rows(), kTaxi, "x", settled), y = numberAt(rows(), kTaxi, "y", settled);
	const float mx = x - numberAt(rows(), kTaxi, "x", settled - 20), my = y - numberAt(rows(), kTaxi, "y", settled - 20);
	EXPECT_GT(std::hypot(mx, my), 100.0f) << "it still drives";
	const float dest = numberAt(rows(), kDriver, "dest", settled);
	EXPECT_FALSE(std::isnan(dest));
	// Within the lane of its waypoint: half a lane either side of the centre line.
	bool inLane = false;
	for (int i = 0; i < st::kAvenueCount; ++i)
		for (int lane = 0; lane < 2; ++lane)
		{
			const float centre = static_cast<float>(st::avenueWest(i) + st::kWalkwayWidth) + (lane + 0.5f) * st::kLaneWidth;
			const float runs = lane == 0 ? -1.0f : 1.0f;
			inLane |= std::fabs(x - centre) < 0.5f * st::kLaneWidth && my * runs > 0.9f * std::hypot(mx, my);
		}
	for (int j = 0; j < st::kStreetCount; ++j)
		for (int lane = 0; lane < 2; ++lane)
		{
			const float centre = static_cast<float>(st::streetSouth(j) + st::kWalkwayWidth) + (lane + 0.5f) * st::kLaneWidth;
			const float runs = lane == 0 ? 1.0f : -1.0f;
			inLane |= std::fabs(y - centre) < 0.5f * st::kLaneWidth && mx * runs > 0.9f * std::hypot(mx, my);
		}
	EXPECT_TRUE(inLane) << "at " << x << " " << y << " moving " << mx << " " << my;
}
} // namespace junctionruntest
