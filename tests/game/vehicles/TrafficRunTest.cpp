#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/SourceTreeFile.h"
#include "game/support/TownView.h"
#include "game/support/TraceRows.h"
#include "samplepack/SampleTown.h"

// One headless run on the sample town (traffic.txt beside this file): the player drives the
// delivery van fast up Market Avenue's northbound lane with the camera behind it, brakes hard
// twice three seconds apart, looks down at both skid marks, takes the parked sedan's wheel and
// then rents a car on foot. Its trace and two frames are read once and asked where the spawner looks and puts
// new cars, whether both skids left marks, what the vehicles-driven statistic and the achievement
// "Fleet" make of it, and where the rented car and the player end up.
namespace trafficruntest
{
namespace st = sample_town;
using trace_rows::SRow;

constexpr int kFrames = 1385;
constexpr int kSeatedTick = 1003;
constexpr int kFirstBrakeTick = 1060;
constexpr int kSecondBrakeTick = 1240;
constexpr int kExitTick = 1362;
constexpr int kSedanTick = 1372;
constexpr int kRentTick = 1376;
//! The frames saved from above the first and the second mark.
constexpr int kFirstMarkFrame = 1366;
constexpr int kSecondMarkFrame = 1370;
//! A mark darkens the asphalt (grey 93 in these views) by at least this much.
constexpr int kMarkDarker = 20;
//! The rental's city price of the sedan (entry 1): 500 x 0.75.
constexpr int kRentalPrice = 375;
//! Bits of the vehicles-driven statistic set at start-up.
constexpr int kStartBits = 0x5AA3;

struct SRun
{
	std::string failure;
	std::vector<SRow> rows;
	town_view::SPicture firstMark, secondMark;
};

const SRun& theRun()
{
	static const SRun run = [] {
		SRun made;
		TempDir dir;
		if (!dir.write("town.txt", game_run::splashTouchScript()) ||
			!dir.write("traffic.txt", testsupport::sourceTreeFile("tests/game/vehicles/traffic.txt")))
		{
			made.failure = "the scripts could not be written";
			return made;
		}
		const SProgramRun program = runGameProgram(
			{"--headless", "--virtual-clock", "--touch-script", "town.txt", "--dev-script", "traffic.txt", "--world-trace",
			 "traffic.csv", "--frames", std::to_string(kFrames), "--save-frame", std::to_string(kFirstMarkFrame),
			 dir.file("first.png"), "--save-frame", std::to_string(kSecondMarkFrame), dir.file("second.png"), "--data",
			 samplePackDataDir()},
			dir.path());
		if (program.exitCode != 0)
		{
			made.failure = program.describe();
			return made;
		}
		made.rows = trace_rows::readTrace(dir.file("traffic.csv"));
		if (!town_view::read(dir.file("first.png"), made.firstMark) || !town_view::read(dir.file("second.png"), made.secondMark))
			made.failure = "the frames could not be read";
		return made;
	}();
	return run;
}

float numberAt(const std::vector<SRow>& rows, const std::string& subject, const std::string& field, int tick)
{
	const std::string value = trace_rows::valueAt(rows, subject, field, tick);
	return value.empty() ? NAN : std::strtof(value.c_str(), nullptr);
}

int grey(const town_view::SPicture& picture, int x, int y)
{
	const std::array<int, 3> c = town_view::viewPixel(picture, x, y);
	return (c[0] + c[1] + c[2]) / 3;
}

//! How much darker than the asphalt between them the two wheel tracks are, along the view's row
//! 109 (the camera looks north from 270 south of the mark, 500 up): the lesser of the two.
int trackDarkening(const town_view::SPicture& picture)
{
	constexpr int kRow = 109;
	const int road = grey(picture, 240, kRow);
	int left = 255, right = 255;
	for (int x = 175; x <= 210; ++x)
		left = std::min(left, grey(picture, x, kRow));
	for (int x = 270; x <= 305; ++x)
		right = std::min(right, grey(picture, x, kRow));
	return road - std::max(left, right);
}

class TrafficRun : public ::testing::Test
{
protected:
	void SetUp() override { ASSERT_EQ(theRun().failure, ""); }
	const std::vector<SRow>& rows() const { return theRun().rows; }
};

TEST_F(TrafficRun, TheSpawnerLooksAheadOfTheFastCarAndPutsNewTrafficInFrontOfIt)
{
	const std::string car = st::kVanName;
	int fastTicks = 0, slowTicks = 0;
	for (int tick = kSeatedTick + 100; tick < kExitTick; ++tick)
	{
		// The van drives north with the camera 900 behind it: the vehicles' centre lies 3,900
		// ahead of the camera, and 1,000 more while the player's vehicle does 100 km/h or more.
		const float lead = numberAt(rows(), "spawner", "vy", tick) - numberAt(rows(), car, "y", tick);
		const float kmh = numberAt(rows(), car, "kmh", tick);
		if (kmh >= 99.0f && kmh < 101.0f)
			continue; // the spawner and the trace read the speed a step apart
		const bool fast = kmh >= 100.0f;
		(fast ? fastTicks : slowTicks) += 1;
		if (fast)
			EXPECT_GT(lead, 3700.0f) << "tick " << tick;
		else
			EXPECT_LT(lead, 3100.0f) << "tick " << tick;
		EXPECT_GT(numberAt(rows(), "spawner", "cy", tick), numberAt(rows(), car, "y", tick)) << "tick " << tick;
	}
	EXPECT_GT(fastTicks, 10) << "the van does 100 km/h for a while";
	EXPECT_GT(slowTicks, 10);
	// Every car the groups put in play while the player drives at speed stands ahead of him and,
	// seen from him, comes his way: its lane speed (20 at most) along its facing less his speed
	// along his north-bound heading points back at him.
	int cars = 0;
	std::string before = trace_rows::valueAt(rows(), "spawner", "spawned", kSeatedTick);
	for (int tick = kSeatedTick + 1; tick < kExitTick; ++tick)
	{
		const std::string now = trace_rows::valueAt(rows(), "spawner", "spawned", tick);
		if (now == before)
			continue;
		before = now;
		if (trace_rows::valueAt(rows(), "spawner", "sk", tick) != "3" || numberAt(rows(), car, "kmh", tick) < 40.0f)
			continue;
		++cars;
		const float ahead = numberAt(rows(), "spawner", "sy", tick) - numberAt(rows(), car, "y", tick);
		const float aside = numberAt(rows(), "spawner", "sx", tick) - numberAt(rows(), car, "x", tick);
		EXPECT_GT(ahead, 0.0f) << "car spawned at tick " << tick;
		const float closing = aside * 20.0f * numberAt(rows(), "spawner", "sfx", tick) +
							  ahead * (20.0f * numberAt(rows(), "spawner", "sfy", tick) - numberAt(rows(), car, "kmh", tick));
		EXPECT_LE(closing, 0.0f) << "car spawned at tick " << tick;
	}
	EXPECT_GT(cars, 0) << "a sedan is put in the van's way";
}

TEST_F(TrafficRun, TwoHardBrakesThreeSecondsApartLeaveTwoSkidMarks)
{
	const std::string car = st::kVanName;
	const int first = trace_rows::firstTick(rows(), car, "strips", "1", kFirstBrakeTick);
	EXPECT_GE(first, kFirstBrakeTick);
	EXPECT_LT(first, kFirstBrakeTick + 5);
	const int second = trace_rows::firstTick(rows(), car, "strips", "2", kSecondBrakeTick);
	EXPECT_GE(second, kSecondBrakeTick) << "the second brake starts a strip of its own";
	EXPECT_LT(second, kSecondBrakeTick + 5);
	EXPECT_EQ(trace_rows::valueAt(rows(), car, "skids", kSecondBrakeTick + 10), "4") << "every wheel marks";
	EXPECT_EQ(trace_rows::valueAt(rows(), car, "strips", kExitTick - 1), "2") << "the end of the second is kept";
	EXPECT_GE(trackDarkening(theRun().firstMark), kMarkDarker) << "the first mark's two tracks are on the road";
	EXPECT_GE(trackDarkening(theRun().secondMark), kMarkDarker) << "the second mark's two tracks are on the road";
}

TEST_F(TrafficRun, DrivingTheVanAndTheSedanSetsTheirBitsAndUnlocksFleet)
{
	const int van = kStartBits | (1 << st::kVanDrivenNumber);
	const int both = van | (1 << st::kCarSedanDrivenNumber);
	EXPECT_EQ(trace_rows::firstTick(rows(), "stat 36", "value", std::to_string(van)), kSeatedTick);
	EXPECT_EQ(trace_rows::firstTick(rows(), "stat 36", "value", std::to_string(both)), kSedanTick);
	// "Fleet" unlocked: one of five achievements gives the completion 10 x 1 / 5 percent.
	EXPECT_EQ(trace_rows::firstTick(rows(), "stat 0", "value", "2"), kSedanTick);
}

TEST_F(TrafficRun, ARentedCarStandsWhereThePlayerWasAndHeStandsFreeBesideIt)
{
	const int money = std::atoi(trace_rows::valueAt(rows(), "player", "money", kRentTick - 1).c_str());
	EXPECT_EQ(std::atoi(trace_rows::valueAt(rows(), "player", "money", kRentTick).c_str()), money - kRentalPrice);
	const std::string rented = trace_rows::valueAt(rows(), "rental", "car", kRentTick);
	EXPECT_EQ(rented, st::kCarSedanName) << "the new car, under its template's name";
	const float dx = numberAt(rows(), "rental", "x", kRentTick) - numberAt(rows(), st::kPlayerObjectName, "x", kRentTick);
	const float dy = numberAt(rows(), "rental", "y", kRentTick) - numberAt(rows(), st::kPlayerObjectName, "y", kRentTick);
	// Outside the sedan's 450 x 180 box however it is turned.
	EXPECT_GT(std::sqrt(dx * dx + dy * dy), 0.5f * std::sqrt(450.0f * 450.0f + 180.0f * 180.0f));
}
} // namespace trafficruntest
