#include <array>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/SaveFileWriter.h"
#include "fixtures/TempDir.h"
#include "game/persistence/SaveSummary.h"
#include "game/SamplePackFixture.h"
#include "game/support/DesignScreen.h"
#include "game/support/SourceTreeFile.h"
#include "game/support/TownView.h"
#include "game/support/TraceRows.h"
#include "samplepack/SampleTown.h"

// The chapter played on the sample town through failing and trying again, headless: a new game
// whose first mission runs out of time once while the player sits in the van, is restarted from its
// checkpoint through the failure screen's restart button and completed, and a run that continues
// the save this leaves and wins the street race. The two are tests of their own, run side by side:
// the race starts from retriedSave(), which the first test shows to be the save its run writes.
// The scripts beside this file (retry-new.txt, retry-touch.txt, race-continue.txt, race-touch.txt)
// say when what is touched; the runs are deterministic.
namespace failretryrun
{
namespace st = sample_town;

constexpr int kRetryFrames = 3250;
constexpr int kRaceFrames = 1950;
//! The first mission's timer, 20 s, in ticks: 50 ms every three frames.
constexpr int kTimerTicks = 20000 * 3 / 50;
//! retry-touch.txt: the restart button's tap and the question's yes (both lifted 3 ticks later).
constexpr int kRestartTap = 2730;
constexpr int kYesTap = 2760;
//! The title of the checkpoint tutorial's page.
constexpr const char* kCheckpointTutorialTitle = "12453";
//! A frame with the restart button up, and the design point of its middle.
constexpr int kButtonFrame = 2720;
constexpr int kButtonAt[2] = {(st::kHudButton16.left + st::kHudButton16.right) / 2,
							  (st::kHudButton16.top + st::kHudButton16.bottom) / 2};
//! The button's orange under the highlight the checkpoint tutorial gives it (red at a fifth).
constexpr std::uint8_t kHighlightedButton[3] = {50, 150, 30};

using namespace trace_rows;

//! "mm:ss.cc" as hundredths; -1 for anything else.
int hundredths(const std::string& text)
{
	int minutes = 0, seconds = 0, cents = 0;
	char tail = 0;
	if (text.size() != 8 || std::sscanf(text.c_str(), "%2d:%2d.%2d%c", &minutes, &seconds, &cents, &tail) != 3)
		return -1;
	return (minutes * 60 + seconds) * 100 + cents;
}

std::vector<std::string> runArgs(const std::string& dev, const std::string& touch, const std::string& trace, int frames,
								 const std::vector<std::string>& extra = {})
{
	std::vector<std::string> args = {"--headless", "--virtual-clock",	 "--data",		 samplePackDataDir(), "--documents",
									 "Documents",  "--dev-script",		 dev,			 "--dev-start", "menu", "--touch-script",	 touch,
									 "--world-trace", trace,			 "--frames",	 std::to_string(frames)};
	args.insert(args.end(), extra.begin(), extra.end());
	return args;
}

bool writeScripts(TempDir& dir, std::initializer_list<const char*> names)
{
	for (const char* name : names)
		if (!dir.write(name, testsupport::sourceTreeFile(std::string("tests/game/story/") + name)))
			return false;
	return true;
}

//! The save the retried first mission leaves: done once and failed once (CFAL), the checkpoint's
//! tutorial seen (TSAV), the statistics of that drive, script 20 waiting for a vehicle.
SaveFileWriter retriedSave()
{
	SaveFileWriter save;
	save.version().intField("CASH", 500).indexed("ARMR", 0, 0);
	// In the van, inside the garage.
	save.vec3("PPOS", 57379.625f, 16900.0f, 0.0f);
	save.intField("TCON", 0).intField("TWAN", 0);
	constexpr std::array<std::pair<int, int>, 9> kStats = {
		{{0, 3}, {8, 500}, {9, 500}, {14, 98}, {17, 78}, {20, 1}, {35, 2}, {36, 23211}, {45, 1}}};
	for (int i = 0; i < 54; ++i)
	{
		int value = 0;
		for (const auto& [index, stat] : kStats)
			if (index == i)
				value = stat;
		save.indexed("STAT", i, value);
	}
	save.intField("CDIE", 0).intField("CBUS", 0).intField("CFAL", 1);
	save.intField("PCON", 0).intField("WLIM", 0);
	for (const char* flag : {"TWEP", "TSAV", "TCAM", "TSNI", "TMOT", "THEL"})
		save.intField(flag, std::string(flag) == "TSAV" ? 1 : 0);
	save.indexed("MMSK", 0, 0x1);
	save.indexed("RUSC", 20, 0);
	save.firstWeapons();
	save.intField("ACHI", 0).intField("CCOL", 0).intField("CCOL", 16).intField("BCOL", 0);
	save.end();
	return save;
}

//! Run 1: the mission fails once on its timer in the van, is restored from the checkpoint by the
//! restart button and completed.
void checkRetry(const std::vector<SRow>& rows)
{
	// The mission runs from its opening cut-scene on; the van's objective and its timer come once
	// the cut-scene is over.
	const int started = firstTick(rows, "mission", "state", "4");
	ASSERT_NE(started, -1) << "the first mission never runs";
	const int running = firstTick(rows, "mission", "objective", std::to_string(st::kVanObjectiveText), started);
	ASSERT_NE(running, -1) << "the van's objective is never shown";
	EXPECT_EQ(valueAt(rows, "mission", "state", running), "4");

	// The player sits in the van away from its start point: the timer counts down on the HUD, runs
	// out and fails the mission.
	const int failed = firstTick(rows, "mission", "state", "6", running);
	ASSERT_NE(failed, -1) << "the timer never fails the mission";
	EXPECT_NEAR(failed - running, kTimerTicks, 3) << "20 s after the mission runs";
	EXPECT_EQ(valueAt(rows, "mission", "failCount", failed), "1");
	EXPECT_EQ(valueAt(rows, "player", "vehicle", failed), st::kVanName);
	EXPECT_EQ(valueAt(rows, "hud", "layout", failed), "car");
	std::vector<int> shown;
	for (const SRow& r : rows)
		if (r.Tick >= running && r.Tick < failed && r.Subject == "hud" && r.Field == "text16" && r.Value != "-")
			shown.push_back(hundredths(r.Value));
	ASSERT_GT(shown.size(), 100u) << "the timer's text changes as it counts";
	EXPECT_LE(shown.front(), 2000);
	EXPECT_GE(shown.front(), 1990) << "it starts at 20 s";
	EXPECT_LE(shown.back(), 10) << "and ends at 0";
	for (std::size_t i = 1; i < shown.size(); ++i)
		ASSERT_LT(shown[i], shown[i - 1]) << "counting down, value " << i;

	// The failure's reason is the failed mission (1); the failure screen comes and goes.
	const int flagged = firstTick(rows, "mission", "restartFlags", "1", running);
	ASSERT_NE(flagged, -1) << "no restart flags";
	EXPECT_LE(flagged - failed, 1);
	const int screen = firstTick(rows, "game", "state", "GSFailure", failed);
	ASSERT_NE(screen, -1) << "the failure screen is never entered";
	EXPECT_LE(screen - flagged, 1);
	const int left = firstTick(rows, "game", "state", "GS3DStuff", screen);
	ASSERT_NE(left, -1) << "the failure screen is never left";
	EXPECT_NEAR(left - screen, 60, 3) << "1000 ms on screen";

	// The failure screen ends with the restart button in the car layout (and the checkpoint
	// tutorial's page, the first time); the mission waits, put away, for the player.
	const int button = firstTick(rows, "hud", "restart", "1", screen);
	ASSERT_NE(button, -1) << "no restart button after the failure";
	EXPECT_LE(button - left, 1);
	EXPECT_EQ(valueAt(rows, "hud", "layout", button), "car");
	EXPECT_EQ(valueAt(rows, "player", "vehicle", button), st::kVanName);
	const int page = firstTick(rows, "flow", "tutorial", kCheckpointTutorialTitle, screen);
	EXPECT_GT(page, screen);
	EXPECT_LE(page, button);
	EXPECT_EQ(firstTick(rows, "mission", "restartFlags", "0", flagged), left) << "the flags go back to 0 at the restart";
	EXPECT_EQ(valueAt(rows, "mission", "state", kRestartTap), "0");
	EXPECT_EQ(valueAt(rows, "hud", "restart", kRestartTap), "1") << "the button waits";

	// Its tap asks the question; the yes brings back the checkpoint's mission and its van objective
	// (no second start, no second save) and puts the button away.
	const int question = firstTick(rows, "flow", "top", "GSMinisave", kRestartTap);
	ASSERT_NE(question, -1) << "the restart button's tap asks nothing";
	EXPECT_LE(question - kRestartTap, 4);
	const int restored = firstTick(rows, "checkpoint", "restores", "1", failed);
	ASSERT_NE(restored, -1) << "the checkpoint is never restored";
	EXPECT_GT(restored, kYesTap);
	EXPECT_LE(restored - kYesTap, 8);
	EXPECT_EQ(firstTick(rows, "mission", "state", "4", failed), restored);
	EXPECT_EQ(firstTick(rows, "hud", "restart", "0", button), restored);
	EXPECT_EQ(valueAt(rows, "mission", "objective", restored), std::to_string(st::kVanObjectiveText))
		<< "the van's objective again";
	EXPECT_EQ(firstTick(rows, "checkpoint", "restores", "2", restored), -1) << "restored once";

	// Still at the wheel, the player drives to the garage and completes the mission.
	EXPECT_EQ(valueAt(rows, "player", "vehicle", restored), st::kVanName);
	const int garage = firstTick(rows, "mission", "objective", std::to_string(st::kGarageObjectiveText), restored);
	ASSERT_NE(garage, -1);
	const int completed = firstTick(rows, "mission", "state", "5", garage);
	ASSERT_NE(completed, -1) << "the mission is never completed";
	EXPECT_LT(completed - restored, kTimerTicks) << "completed before the restored timer ran out";
	EXPECT_EQ(valueAt(rows, "mission", "mask0", completed), std::to_string(st::kFirstMissionMaskBit));
	EXPECT_EQ(valueAt(rows, "checkpoint", "stored", completed), "0") << "the completion empties the checkpoint";
	EXPECT_EQ(firstTick(rows, "mission", "state", "6", restored), -1) << "no second failure";

	// Script 20 finds the van at the garage, its start point, and starts mission 1.
	const int second = firstTick(rows, "mission", "state", "1", failed);
	ASSERT_GT(second, completed) << "the first mission is not started again; the second starts after it";
	EXPECT_EQ(valueAt(rows, "mission", "id", second), "1");
	EXPECT_EQ(valueAt(rows, "story 20", "state", second), "2");
	EXPECT_EQ(valueAt(rows, "player", "vehicle", second), st::kVanName);
}

//! Run 2: the save continues with the race, which the player wins.
void checkRace(const std::vector<SRow>& rows)
{
	EXPECT_EQ(firstTick(rows, "save", "load", "1"), 1001) << "the save is loaded";
	EXPECT_EQ(firstTick(rows, "story 10", "state", "2"), -1) << "the first mission is not played again";
	const int seated = firstTick(rows, "player", "vehicle", st::kPlayerCarName);
	ASSERT_NE(seated, -1) << "the player never gets into PlayerCar";
	const int started = firstTick(rows, "mission", "state", "1", seated);
	ASSERT_NE(started, -1) << "the second mission never starts";
	EXPECT_EQ(valueAt(rows, "mission", "id", started), "1");
	const int running = firstTick(rows, "mission", "state", "4", started);
	ASSERT_NE(running, -1);
	EXPECT_EQ(valueAt(rows, "mission", "objective", running), std::to_string(st::kRaceReadyText))
		<< "the countdown's objective";

	// The countdown on the race timer, then the start text.
	const int countdown = firstTick(rows, "race", "state", "1", started);
	ASSERT_NE(countdown, -1) << "the race never counts down";
	std::vector<std::string> timer;
	for (const std::string& text : valuesFrom(rows, "hud", "text13", countdown))
		if (timer.empty() || timer.back() != text)
			timer.push_back(text);
	ASSERT_GE(timer.size(), 4u);
	EXPECT_EQ(std::vector<std::string>(timer.begin(), timer.begin() + 4), (std::vector<std::string>{"3", "2", "1", "GO!"}));
	const int racing = firstTick(rows, "race", "state", "2", countdown);
	ASSERT_NE(racing, -1) << "the race never starts";
	EXPECT_EQ(firstTick(rows, "hud", "text13", "GO!", countdown), racing);
	EXPECT_NEAR(racing - countdown, 180, 6) << "3 s of countdown";

	// Both opponents got drivers of their own and race; the player leads them.
	for (const st::SRaceCar& c : st::kRaceCars)
		EXPECT_NE(valueAt(rows, c.Name, "driver", countdown), "none") << c.Name;
	EXPECT_EQ(valueAt(rows, "hud", "text19", racing), "1/3");

	// The player passes the path's four points, one at a time, and wins; the race then stops.
	const int ended = firstTick(rows, "race", "state", "0", racing);
	ASSERT_NE(ended, -1) << "the race never ends";
	std::vector<int> passed;
	for (const SRow& r : rows)
		if (r.Tick >= racing && r.Tick < ended && r.Subject == "race" && r.Field == "checkpoints")
			passed.push_back(std::stoi(r.Value));
	EXPECT_EQ(passed, (std::vector<int>{1, 2, 3, 4}));

	const int completed = firstTick(rows, "mission", "state", "5", running);
	ASSERT_NE(completed, -1) << "the race is never won";
	EXPECT_EQ(completed, ended);
	EXPECT_EQ(valueAt(rows, "mission", "mask0", completed), std::to_string(st::kFirstMissionMaskBit | st::kSecondMissionMaskBit));
	EXPECT_EQ(firstTick(rows, "mission", "state", "6", running), -1) << "the race is not lost";
	// The finish lies at the path's last point: the winner is within the finish marker's radius.
	const float x = std::stof(valueAt(rows, st::kPlayerCarName, "x", completed));
	EXPECT_GT(x, static_cast<float>(st::kCheckpointRaceEndMarker.Position.X - st::kRaceMarkerRadius - 400));
	EXPECT_EQ(valueAt(rows, "story 20", "state", completed), "0") << "script 20 ends with its variable";
	EXPECT_EQ(firstTick(rows, "save", "bytes", "-1"), -1) << "no save failed";
}

//! The save after the race: both missions, their money, statistics and achievements, the variable.
//! Completion: 90 x 2 / 63 for the two missions and 10 x 2 / 5 for two of the five achievements.
void checkFinalSave(const std::string& summary)
{
	for (const char* part : {"\"MMSK\": {\"0\": \"0x21\"}", "\"CASH\": 1500", "[0, 6]", "[45, 2]", "\"ACHI\": [0, 1]",
							 "\"MINT\": [[1, 1]]"})
		EXPECT_NE(summary.find(part), std::string::npos) << part << " in " << summary;
	EXPECT_EQ(summary.find("\"RUSC\""), std::string::npos) << "no story script runs: " << summary;
	EXPECT_NE(summary.find("\"ENDX\": -1}"), std::string::npos) << "ENDX last: " << summary;
}
} // namespace failretryrun

TEST(FailRetryRun, TheFirstMissionFailsOnItsTimerIsRestoredAndCompleted)
{
	using namespace failretryrun;
	TempDir dir;
	ASSERT_TRUE(writeScripts(dir, {"retry-new.txt", "retry-touch.txt"}));
	const std::string buttonFrame = std::string(KESTRANE_TEST_OUTPUT_DIR) + "/fail-retry-button.png";
	std::remove(buttonFrame.c_str());
	const SProgramRun first =
		runGameProgram(runArgs("retry-new.txt", "retry-touch.txt", "retry.csv", kRetryFrames,
							   {"--save-frame", std::to_string(kButtonFrame), buttonFrame}),
					   dir.path());
	ASSERT_EQ(first.exitCode, 0) << first.describe();
	checkRetry(readTrace(dir.file("retry.csv")));
	// The restart button drawn where its touches are taken.
	town_view::SPicture button;
	ASSERT_TRUE(town_view::read(buttonFrame, button)) << buttonFrame;
	const std::array<int, 3> middle = town_view::viewPixel(button, kButtonAt[0], kButtonAt[1]);
	EXPECT_TRUE(design_screen::near(middle, kHighlightedButton, 12)) << design_screen::describe(middle);

	// The race's test continues from this save.
	ASSERT_TRUE(dir.write("retried.sav", retriedSave().bytes()));
	EXPECT_EQ(saveFieldsDiffer(dir.file("Documents/Kestrane2.sav"), dir.file("retried.sav")), "")
		<< "the save the retry leaves is not retriedSave(): the race's test starts from the wrong save";
}

TEST(FailRetryRun, TheSaveTheRetryLeavesIsContinuedAndWinsTheRace)
{
	using namespace failretryrun;
	TempDir dir;
	ASSERT_TRUE(writeScripts(dir, {"race-continue.txt", "race-touch.txt"}));
	ASSERT_TRUE(dir.write("Documents/Kestrane2.sav", retriedSave().bytes()));
	const std::string frame = std::string(KESTRANE_TEST_OUTPUT_DIR) + "/fail-retry-race.png";
	std::remove(frame.c_str());
	const SProgramRun second = runGameProgram(
		runArgs("race-continue.txt", "race-touch.txt", "race.csv", kRaceFrames, {"--save-frame", "1760", frame}), dir.path());
	ASSERT_EQ(second.exitCode, 0) << second.describe();
	checkRace(readTrace(dir.file("race.csv")));
	checkFinalSave(readSaveSummary(dir.file("Documents/Kestrane2.sav")));

	// The race's frame: the player's car on Square Street at speed.
	town_view::SPicture picture;
	ASSERT_TRUE(town_view::read(frame, picture)) << frame;
	EXPECT_EQ(picture.width * picture.height, 320u * 480u);
}
