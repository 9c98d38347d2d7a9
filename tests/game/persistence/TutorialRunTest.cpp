// One-time tutorials across a save, a quit and a continue, played on the sample town with the
// tutorials switched on: the first weapon in free play opens the weapon tutorial once; after the
// pause map's quit (which saves) and a continue it does not open again for the next weapon, nor in a
// second run that continues the same save. The wanted level's first change opens its page once,
// and not in the second run. The controls tutorial likewise: it opens as the first
// mission's cut-scene ends after a failure, and not again after a quit, a continue and another
// failure, nor in a second run. That second run is a test of its own, run beside the first: it
// starts from controlsShownSave(), which the first test shows to be the save its run leaves.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Persistence/Preferences.h"
#include "fixtures/GameProgram.h"
#include "fixtures/SaveFileWriter.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/persistence/SaveSummary.h"
#include "game/support/DesignScreen.h"
#include "game/support/TraceRows.h"

namespace tutorialrun
{
using namespace trace_rows;

//! The weapon and controls tutorials' title texts.
constexpr const char* kWeaponTutorial = "12427";
constexpr const char* kControlsTutorial = "12437";
constexpr const char* kWantedTutorial = "12439";
//! Thug_01's pistol: he is shot dead and the player is put onto the pistol he drops, which he picks
//! up and holds.
constexpr int kPistol = 1012;
//! The wanted level's first change: five aims at Cop_01 with the pistol, 20 crime points each.
constexpr int kAims = 1080;
constexpr int kFirstStar = kAims + 16;
constexpr int kFirstWeapon = 1010;
constexpr int kContinue = 1350;

std::vector<std::string> runArgs(const char* start, const std::string& trace, int frames)
{
	return {"--headless",	 "--virtual-clock", "--data",		   samplePackDataDir(), "--documents",
			"Documents",	 "--dev-start",		start,			   "--dev-script",		"dev.txt",
			"--touch-script", "touch.txt",		"--world-trace", trace,				"--frames",
			std::to_string(frames)};
}

//! The preferences file of a player who switched the tutorials on (the only field it holds).
std::string tutorialsOn()
{
	Preferences::SValues values;
	values.present[Preferences::ETAG_TUTORIALS + 1] = true;
	values.ints[Preferences::ETAG_TUTORIALS + 1] = 1;
	return Preferences::serialize(values);
}

std::string pistolAndAims()
{
	std::string s = std::to_string(kPistol) + " place Velko_00 64800 20500 180\n" + std::to_string(kPistol + 1) +
					" damage Thug_01 1000 0 Velko_00\n" + std::to_string(kPistol + 18) + " place Velko_00 64800 20800 180\n";
	for (int i = 0; i < 5; ++i)
		s += std::to_string(kAims + 4 * i) + " lock Cop_01\n" + std::to_string(kAims + 4 * i + 2) + " lock -\n";
	return s;
}

//! The ticks a tutorial's page came up at.
std::vector<int> tutorialTicks(const std::vector<SRow>& rows, const char* title)
{
	std::vector<int> ticks;
	for (const SRow& r : rows)
		if (r.Subject == "flow" && r.Field == "tutorial" && r.Value == title)
			ticks.push_back(r.Tick);
	return ticks;
}

//! The first mission from its start point, until its cut-scene ends, for a player who died once
//! (ticks from `at`, where he is put at the start point): the title's tap at 41, the skip button at
//! 180; the cut-scene ends (the skip's fade) by 260. `death` adds a death in the cut-scene at 150
//! and a second start 320 ticks on, whose cut-scene is the one skipped.
struct SMissionPlay
{
	std::string dev;
	std::string touch;
	int sceneEnd = 0;
};
SMissionPlay playFirstMission(int at, bool death)
{
	namespace ds = design_screen;
	const std::string start = " place Velko_00 64400 17200 180\n";
	SMissionPlay p;
	p.dev = std::to_string(at) + start;
	p.touch = ds::tapLines(at + 41, 1, 240, 160, 3);
	if (death)
	{
		p.dev += std::to_string(at + 150) + " damage Velko_00 100000 0 -\n";
		at += 320;
		p.dev += std::to_string(at) + start;
		p.touch += ds::tapLines(at + 41, 1, 240, 160, 3);
	}
	p.touch += ds::tapLines(at + 180, 1, 430, 30, 3);
	p.sceneEnd = at + 260;
	return p;
}

//! The save the controls tutorial's run leaves, written at the continued story's second start of
//! the first mission: the tutorial shown (TCON), a death and a failure (CDIE, CFAL), the checkpoint
//! tutorial seen (TSAV), script 10 waiting to run the first mission.
SaveFileWriter controlsShownSave()
{
	SaveFileWriter save;
	save.version().intField("CASH", 0).indexed("ARMR", 0, 0);
	save.vec3("PPOS", 64400.0f, 17200.0f, 0.0f);
	save.intField("TCON", 1).intField("TWAN", 0);
	for (int i = 0; i < 54; ++i)
		save.indexed("STAT", i, i == 5 || i == 35 ? 2 : i == 36 ? 23203 : 0);
	save.intField("CDIE", 1).intField("CBUS", 0).intField("CFAL", 1);
	save.intField("PCON", 0).intField("WLIM", 0);
	for (const char* flag : {"TWEP", "TSAV", "TCAM", "TSNI", "TMOT", "THEL"})
		save.intField(flag, std::string(flag) == "TSAV" ? 1 : 0);
	save.indexed("MMSK", 0, 0);
	save.indexed("RUSC", 10, 0);
	save.firstWeapons();
	save.intField("CCOL", 0).intField("CCOL", 16).intField("BCOL", 0);
	save.end();
	return save;
}
} // namespace tutorialrun

TEST(TutorialRun, TheWeaponAndWantedTutorialsShowOnceAndNotAgainAfterASaveAQuitAndAContinue)
{
	using namespace tutorialrun;
	namespace ds = design_screen;
	TempDir dir;
	ASSERT_TRUE(dir.write("Documents/" + std::string(Preferences::kFileName), tutorialsOn()));
	// Free play: a shotgun, the pistol and the aims at the police, the tutorial's close button and
	// the blocking page's button, the level cleared, then the minimap, the panel's quit button and
	// the question's yes; from the main menu a continue and a second weapon.
	ASSERT_TRUE(dir.write("dev.txt", std::to_string(kFirstWeapon) + " give 3 36\n" + pistolAndAims() + "1130 wanted 0\n" +
										 std::to_string(kContinue) + " continue\n1400 give 4 24\n"));
	ASSERT_TRUE(dir.write("touch.txt", ds::tapLines(1060, 1, 335, 239, 3) + ds::tapLines(1120, 1, 240, 239, 3) +
										   ds::tapLines(1200, 1, 48, 48, 3) + ds::tapLines(1250, 1, 48, 156, 3) +
										   ds::tapLines(1300, 1, 185, 195, 3)));
	const SProgramRun first = runGameProgram(runArgs("play", "t1.csv", 1500), dir.path());
	ASSERT_EQ(first.exitCode, 0) << first.describe();
	const std::vector<SRow> rows = readTrace(dir.file("t1.csv"));
	EXPECT_EQ(tutorialTicks(rows, kWeaponTutorial), std::vector<int>{kFirstWeapon}) << "shown at the first weapon, and only then";
	const int closed = firstTick(rows, "flow", "tutorial", "-", kFirstWeapon);
	EXPECT_GT(closed, kFirstWeapon);
	EXPECT_LT(closed, 1070) << "its close button";
	EXPECT_EQ(firstTick(rows, "wanted", "level", "1", kAims), kFirstStar);
	EXPECT_EQ(tutorialTicks(rows, kWantedTutorial), std::vector<int>{kFirstStar}) << "shown at the first star";
	EXPECT_EQ(valueAt(rows, "flow", "top", kFirstStar), "GSBlockingTutorial");
	const int menu = firstTick(rows, "flow", "top", "GSMainMenu", kFirstWeapon);
	ASSERT_NE(menu, -1) << "the quit never reached the main menu";
	EXPECT_LT(menu, kContinue);
	EXPECT_EQ(firstTick(rows, "save", "load", "1", menu), kContinue) << "the continue loads the quit's save";
	const std::string summary = readSaveSummary(dir.file("Documents/Kestrane2.sav"));
	EXPECT_NE(summary.find("\"TWEP\": 1"), std::string::npos) << "the save keeps the tutorial shown";
	EXPECT_NE(summary.find("\"TWAN\": 1"), std::string::npos) << "and the wanted level's";

	// A new run on the same documents folder: the save's weapons are the player's at once; a new
	// one, then the town's own Thug_01 and his pistol again, and the same aims.
	ASSERT_TRUE(dir.write("dev.txt", "1 continue\n" + std::to_string(kFirstWeapon) + " give 5 24\n" + pistolAndAims()));
	ASSERT_TRUE(dir.write("touch.txt", ""));
	const SProgramRun second = runGameProgram(runArgs("menu", "t2.csv", kFirstStar + 10), dir.path());
	ASSERT_EQ(second.exitCode, 0) << second.describe();
	const std::vector<SRow> again = readTrace(dir.file("t2.csv"));
	EXPECT_EQ(valueAt(again, "save", "load", 1001), "1");
	EXPECT_TRUE(tutorialTicks(again, kWeaponTutorial).empty()) << "not shown again after the continue";
	EXPECT_EQ(firstTick(again, "wanted", "level", "1", kAims), kFirstStar) << "the level changes again";
	EXPECT_TRUE(tutorialTicks(again, kWantedTutorial).empty()) << "its page does not come back";
}

TEST(TutorialRun, TheControlsTutorialShowsOnceAfterAFailureAndNotAgainAfterAQuitAndAContinue)
{
	using namespace tutorialrun;
	namespace ds = design_screen;
	TempDir dir;
	ASSERT_TRUE(dir.write("Documents/" + std::string(Preferences::kFileName), tutorialsOn()));
	// A new story: the first mission's title and cut-scene, a death after it (1430), the start again
	// with the cut-scene skipped; then the pages' close button, the pause map's quit and its yes,
	// a continue and, in the continued story, a death and the skipped cut-scene once more.
	constexpr int kDeath = 1430;
	constexpr int kQuit = 1900;
	constexpr int kContinueAt = 2100;
	const SMissionPlay again = playFirstMission(1600, false);
	const SMissionPlay continued = playFirstMission(kContinueAt + 10, true);
	ASSERT_TRUE(dir.write("dev.txt", "1 new-game\n" + std::to_string(kDeath) + " damage Velko_00 100000 0 -\n" + again.dev +
										 std::to_string(kContinueAt) + " continue\n" + continued.dev));
	ASSERT_TRUE(dir.write("touch.txt", ds::tapLines(1042, 1, 240, 160, 3) + again.touch + ds::tapLines(1870, 1, 335, 239, 3) +
										   ds::tapLines(kQuit, 1, 48, 48, 3) + ds::tapLines(kQuit + 50, 1, 48, 156, 3) +
										   ds::tapLines(kQuit + 100, 1, 185, 195, 3) + continued.touch));
	const SProgramRun first = runGameProgram(runArgs("menu", "t1.csv", continued.sceneEnd + 60), dir.path());
	ASSERT_EQ(first.exitCode, 0) << first.describe();
	const std::vector<SRow> rows = readTrace(dir.file("t1.csv"));
	ASSERT_EQ(valueAt(rows, "mission", "failCount", kDeath + 100), "1") << "the death failed the running mission";
	const std::vector<int> shown = tutorialTicks(rows, kControlsTutorial);
	ASSERT_EQ(shown.size(), 1u) << "shown once in the run";
	EXPECT_GT(shown[0], again.sceneEnd - 100);
	EXPECT_LE(shown[0], again.sceneEnd) << "as the cut-scene after the failure ends";
	EXPECT_EQ(firstTick(rows, "save", "load", "1", kQuit), kContinueAt);
	EXPECT_EQ(valueAt(rows, "mission", "failCount", continued.sceneEnd), "2") << "a failure before the skipped scene";
	EXPECT_EQ(valueAt(rows, "camera", "mode", continued.sceneEnd), "0") << "the continued story's cut-scene ended";
	EXPECT_NE(readSaveSummary(dir.file("Documents/Kestrane2.sav")).find("\"TCON\": 1"), std::string::npos)
		<< "the save keeps the tutorial shown";

	// The second run's test continues from this save.
	ASSERT_TRUE(dir.write("shown.sav", controlsShownSave().bytes()));
	EXPECT_EQ(saveFieldsDiffer(dir.file("Documents/Kestrane2.sav"), dir.file("shown.sav")), "")
		<< "the save the run leaves is not controlsShownSave(): the second run's test starts from the wrong save";
}

TEST(TutorialRun, ASecondRunContinuingTheSaveWithTheControlsTutorialShownDoesNotShowItAgain)
{
	using namespace tutorialrun;
	TempDir dir;
	ASSERT_TRUE(dir.write("Documents/" + std::string(Preferences::kFileName), tutorialsOn()));
	ASSERT_TRUE(dir.write("Documents/Kestrane2.sav", controlsShownSave().bytes()));
	// A new run on the documents the first test's run leaves: the continued story fails once and
	// ends the scene.
	const SMissionPlay second = playFirstMission(1010, true);
	ASSERT_TRUE(dir.write("dev.txt", "1 continue\n" + second.dev));
	ASSERT_TRUE(dir.write("touch.txt", second.touch));
	const SProgramRun run = runGameProgram(runArgs("menu", "t2.csv", second.sceneEnd + 10), dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	const std::vector<SRow> later = readTrace(dir.file("t2.csv"));
	EXPECT_EQ(valueAt(later, "save", "load", 1001), "1");
	EXPECT_EQ(valueAt(later, "mission", "failCount", second.sceneEnd), "1");
	EXPECT_EQ(valueAt(later, "camera", "mode", second.sceneEnd), "0");
	EXPECT_TRUE(tutorialTicks(later, kControlsTutorial).empty()) << "not shown again after the continue";
}
