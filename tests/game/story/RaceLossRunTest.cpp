#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/support/SourceTreeFile.h"
#include "game/support/TownView.h"
#include "game/support/TraceRows.h"
#include "samplepack/SampleTown.h"

// The street race played on the sample town from the pack's sample save (mission 1 done), headless:
// the save is continued, the player is put beside PlayerCar and gets in. In the first run nothing
// more is touched: the opponents' drivers, spawned by the race and run by their routine, drive the
// race path down Square Street, the first reaches the finish, the race is lost and script 20 starts
// the mission again. In the second the pedal is held from the countdown's end and the player wins.
// The scripts beside this file (race-continue.txt, race-loss-touch.txt, race-touch.txt) say when
// what is touched; the runs are deterministic.
namespace racelossrun
{
namespace st = sample_town;

constexpr int kLossFrames = 2200;
constexpr int kWinFrames = 1950;
//! The countdown's 3 s at 60 frames a second.
constexpr int kCountdownFrames = 180;

using namespace trace_rows;

std::vector<std::string> runArgs(const std::string& touch, const std::string& trace, int frames,
								 const std::vector<std::string>& extra = {})
{
	std::vector<std::string> args = {"--headless",	   "--virtual-clock", "--data",		   samplePackDataDir(),
									 "--documents",	   "Documents",		  "--dev-script",  "race-continue.txt",
									 "--dev-start", "menu", "--touch-script", touch,			  "--world-trace", trace,
									 "--frames",	   std::to_string(frames)};
	args.insert(args.end(), extra.begin(), extra.end());
	return args;
}

//! The scripts and the sample save in the documents folder, as a tester copies it.
bool prepare(TempDir& dir)
{
	for (const char* name : {"race-continue.txt", "race-loss-touch.txt", "race-touch.txt"})
		if (!dir.write(name, testsupport::sourceTreeFile(std::string("tests/game/story/") + name)))
			return false;
	std::ifstream in(std::string(samplePackDataDir()) + "/samples/mission1-done/Kestrane2.sav", std::ios::binary);
	std::stringstream bytes;
	bytes << in.rdbuf();
	return in.is_open() && !bytes.str().empty() && dir.makeDir("Documents") && dir.write("Documents/Kestrane2.sav", bytes.str());
}

float floatAt(const std::vector<SRow>& rows, const std::string& subject, const std::string& field, int tick)
{
	const std::string value = valueAt(rows, subject, field, tick);
	return value.empty() ? NAN : std::stof(value);
}

//! The ticks of the race's start: the countdown (race state 1) and the start (state 2).
struct SStart
{
	int countdown = -1;
	int racing = -1;
};

//! The save continues, the player sits in PlayerCar, the second mission counts down and starts.
SStart checkStart(const std::vector<SRow>& rows)
{
	SStart start;
	EXPECT_EQ(firstTick(rows, "save", "load", "1"), 1001) << "the sample save is loaded";
	EXPECT_EQ(valueAt(rows, "mission", "mask0", 1001), std::to_string(st::kFirstMissionMaskBit)) << "mission 1 done";
	const int seated = firstTick(rows, "player", "vehicle", st::kPlayerCarName);
	EXPECT_NE(seated, -1) << "the enter button never seats the player in PlayerCar";
	start.countdown = firstTick(rows, "race", "state", "1", seated);
	EXPECT_NE(start.countdown, -1) << "the race never counts down";
	EXPECT_EQ(valueAt(rows, "mission", "id", start.countdown), "1");
	start.racing = firstTick(rows, "race", "state", "2", start.countdown);
	EXPECT_NEAR(start.racing - start.countdown, kCountdownFrames, 6) << "the race never starts after 3 s";
	for (const st::SRaceCar& c : st::kRaceCars)
	{
		SCOPED_TRACE(c.Name);
		EXPECT_NE(valueAt(rows, c.Name, "driver", start.countdown), "none") << "the race spawns its driver";
		// Held on the start line through the countdown, driving forward against the held cap.
		EXPECT_NE(firstTick(rows, c.Name, "drive", "1", start.countdown), -1) << "its driver never drives forward";
		EXPECT_EQ(valueAt(rows, c.Name, "cruise", start.racing - 1), "0.00") << "held during the countdown";
		EXPECT_NEAR(floatAt(rows, c.Name, "x", start.racing), static_cast<float>(c.Position.X), 50.0f);
	}
	return start;
}

//! The car's x goes only east from one tick to the next, and it keeps to the street.
void expectDownTheStreet(const std::vector<SRow>& rows, const char* car, int from, int to)
{
	SCOPED_TRACE(car);
	float last = NAN;
	for (const SRow& r : rows)
	{
		if (r.Tick < from || r.Tick > to || r.Subject != car)
			continue;
		if (r.Field == "x")
		{
			const float x = std::stof(r.Value);
			if (!std::isnan(last))
			{
				ASSERT_GE(x, last - 0.5f) << "back west at " << r.Tick;
			}
			last = x;
		}
		if (r.Field == "y")
		{
			const float y = std::stof(r.Value);
			ASSERT_GT(y, static_cast<float>(st::kRaceCars[0].Position.Y - 2 * st::kLaneWidth)) << "off the street at " << r.Tick;
			ASSERT_LT(y, static_cast<float>(st::kRaceCars[0].Position.Y + st::kLaneWidth / 2)) << "off the street at " << r.Tick;
		}
	}
}

float finishDistance(const std::vector<SRow>& rows, const char* car, int tick)
{
	const st::SPoint& end = st::kCheckpointRaceEndMarker.Position;
	return std::hypot(floatAt(rows, car, "x", tick) - static_cast<float>(end.X), floatAt(rows, car, "y", tick) - static_cast<float>(end.Y));
}

//! Run 1: nobody drives the player's car; the first opponent's finish loses the race.
void checkLoss(const std::vector<SRow>& rows)
{
	const SStart start = checkStart(rows);
	ASSERT_NE(start.racing, -1);

	// An opponent that finishes is counted at once; the race's next update ends it as lost.
	const int finished = firstTick(rows, "race", "finishers", "1", start.racing);
	ASSERT_NE(finished, -1) << "no opponent ever reaches the finish";
	const int ended = firstTick(rows, "race", "state", "0", start.racing);
	ASSERT_NE(ended, -1) << "the race never ends";
	EXPECT_LE(ended - finished, 1);
	EXPECT_GT(ended - start.racing, 120) << "the opponents drive the path, they do not jump to its end";

	const char* first = st::kRaceCars[0].Name;
	const char* second = st::kRaceCars[1].Name;
	EXPECT_LT(finishDistance(rows, first, finished), static_cast<float>(st::kRaceMarkerRadius)) << "the faster opponent finishes";
	EXPECT_GT(finishDistance(rows, second, finished), static_cast<float>(st::kRaceMarkerRadius)) << "ahead of the slower one";
	for (const st::SRaceCar& c : st::kRaceCars)
	{
		expectDownTheStreet(rows, c.Name, start.racing, ended);
		EXPECT_GT(floatAt(rows, c.Name, "x", ended) - static_cast<float>(c.Position.X), 3000.0f) << c.Name << " drove";
		EXPECT_EQ(valueAt(rows, c.Name, "drive", finished - 1), "1") << c.Name << " drives forward to the end";
	}

	// The player's car stays on the start line and passes no checkpoint.
	for (const std::string& passed : valuesFrom(rows, "race", "checkpoints", start.countdown))
		EXPECT_EQ(passed, "0");
	EXPECT_NEAR(floatAt(rows, st::kPlayerCarName, "x", ended), static_cast<float>(st::kPlayerCarPosition.X), 50.0f);

	// Lost: the mission fails with the race's end; nothing is won.
	EXPECT_EQ(firstTick(rows, "mission", "state", "6", start.racing), ended);
	EXPECT_EQ(valueAt(rows, "mission", "failCount", ended), "1");
	EXPECT_EQ(firstTick(rows, "mission", "state", "5", start.racing), -1) << "the race is not won";
	EXPECT_EQ(valueAt(rows, "mission", "mask0", kLossFrames), std::to_string(st::kFirstMissionMaskBit));

	// Past the failure screen, script 20 starts the mission again, and its race with it.
	const int screen = firstTick(rows, "game", "state", "GSFailure", ended);
	ASSERT_NE(screen, -1) << "the failure screen is never entered";
	const int again = firstTick(rows, "mission", "state", "1", ended);
	ASSERT_NE(again, -1) << "script 20 never starts the mission again";
	EXPECT_GT(again, screen);
	EXPECT_EQ(valueAt(rows, "mission", "id", again), "1");
	EXPECT_EQ(valueAt(rows, "story 20", "state", again), "2") << "script 20 runs";
	EXPECT_EQ(valueAt(rows, "game", "state", again), "GS3DStuff");
	for (const st::SRaceCar& c : st::kRaceCars)
		EXPECT_EQ(valueAt(rows, c.Name, "kmh", again), "0") << c.Name << " stops once the race is over";
}

//! Run 2: the pedal held from the countdown's end wins ahead of both opponents.
void checkWin(const std::vector<SRow>& rows)
{
	const SStart start = checkStart(rows);
	ASSERT_NE(start.racing, -1);
	const int ended = firstTick(rows, "race", "state", "0", start.racing);
	ASSERT_NE(ended, -1) << "the race never ends";
	std::vector<int> passed;
	for (const SRow& r : rows)
		if (r.Tick >= start.racing && r.Tick < ended && r.Subject == "race" && r.Field == "checkpoints")
			passed.push_back(std::stoi(r.Value));
	EXPECT_EQ(passed, (std::vector<int>{1, 2, 3, 4})) << "the path's four points, one at a time";
	EXPECT_EQ(firstTick(rows, "mission", "state", "5", start.racing), ended) << "the race is won";
	EXPECT_EQ(firstTick(rows, "mission", "state", "6", start.racing), -1) << "the race is not lost";
	EXPECT_EQ(firstTick(rows, "race", "finishers", "1", start.racing), -1) << "no opponent finished first";
	const float player = floatAt(rows, st::kPlayerCarName, "x", ended);
	for (const st::SRaceCar& c : st::kRaceCars)
	{
		expectDownTheStreet(rows, c.Name, start.racing, ended);
		const float x = floatAt(rows, c.Name, "x", ended);
		EXPECT_GT(x - static_cast<float>(c.Position.X), 1000.0f) << c.Name << " raced too";
		EXPECT_LT(x, player) << c.Name << " is behind";
	}
}
} // namespace racelossrun

TEST(RaceLossRun, TheOpponentsDriveThePathAndBeatAPlayerWhoDoesNotDriveAndScript20StartsAgain)
{
	using namespace racelossrun;
	TempDir dir;
	ASSERT_TRUE(prepare(dir));
	const std::string frame = std::string(KESTRANE_TEST_OUTPUT_DIR) + "/race-loss.png";
	std::remove(frame.c_str());
	const SProgramRun run = runGameProgram(
		runArgs("race-loss-touch.txt", "loss.csv", kLossFrames, {"--save-frame", std::to_string(kLossFrames - 1), frame}),
		dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	checkLoss(readTrace(dir.file("loss.csv")));

	// The run's last frame: the restarted mission in the town.
	town_view::SPicture picture;
	ASSERT_TRUE(town_view::read(frame, picture)) << frame;
	EXPECT_EQ(picture.width * picture.height, 320u * 480u);
}

TEST(RaceLossRun, ThePedalHeldFromTheCountdownsEndWinsAheadOfBothOpponents)
{
	using namespace racelossrun;
	TempDir dir;
	ASSERT_TRUE(prepare(dir));
	const SProgramRun run = runGameProgram(runArgs("race-touch.txt", "win.csv", kWinFrames), dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	checkWin(readTrace(dir.file("win.csv")));
}
