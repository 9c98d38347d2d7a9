#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/RequiredTools.h"
#include "fixtures/TempDir.h"
#include "game/support/DesignScreen.h"
#include "game/support/MenuRunFrames.h"
#include "samplepack/SampleTown.h"

// The cases of one run share it: CTest runs them in one process (cmake/Kestrane.cmake).
// One process: ScreensRun ScreensRun.*
// One process: ScreensWindowRun ScreensWindowRun.*

// The screens over play as a player meets them on the sample pack, on the virtual clock, from the
// sample save of the chapter's end (no script running, money 1500): the save is continued, a tap
// on the minimap opens the pause map and the map's back button leaves it 120 ticks later; then the
// player takes 1000 damage and dies, and the failure screen shows the death, respawns him at the
// hospital and fades play back in. screens_check.py beside this file reads the run's trace, its
// frames and its sound; each test asks it about one part.
namespace screensrun
{
namespace ds = design_screen;
namespace ml = menu_layout;
namespace mr = menu_run;
namespace st = sample_town;

//! Play runs from here after the dev script's continue: the save is loaded and the town is up.
constexpr int kPlay = 1100;
constexpr int kMinimapTap = kPlay + 100;
constexpr int kTapHold = 5;
constexpr int kLeaveTap = kMinimapTap + 120;
constexpr int kDamage = kPlay + 700;
//! The save puts the player at the hospital: he is placed on the garage's walkway first, so the
//! respawn shows.
constexpr int kAway = kDamage - 60;
constexpr int kAwayX = 58400;
constexpr int kAwayY = 16750;
//! The failure screen's second, its pop, the blackout and 600 ticks of play after it.
constexpr int kFrames = kDamage + 800;
//! The map's design point on the minimap.
constexpr int kMinimapX = 48;
constexpr int kMinimapY = 48;

//! Every tick of the map's fades and of the failure screen, and play long after it: the checker
//! picks the ones it needs from the trace.
std::vector<int> savedTicks()
{
	std::vector<int> ticks;
	for (int t = kMinimapTap - 3; t <= kMinimapTap + 30; ++t)
		ticks.push_back(t);
	for (int t = kLeaveTap; t <= kLeaveTap + 40; ++t)
		ticks.push_back(t);
	// The player falls for about a second before the failure screen's second.
	for (int t = kDamage - 2; t <= kDamage + 150; ++t)
		ticks.push_back(t);
	for (int t = kDamage + 680; t <= kDamage + 760; ++t)
		ticks.push_back(t);
	return ticks;
}

std::string touches()
{
	return ds::tapLines(kMinimapTap, 1, kMinimapX, kMinimapY, kTapHold) +
		   mr::tapOn(kLeaveTap, ml::kPanelBack);
}

std::string devScript()
{
	return "1 continue\n" + std::to_string(kAway) + " place " + st::kPlayerObjectName + " " + std::to_string(kAwayX) + " " +
		   std::to_string(kAwayY) + " 90\n" + std::to_string(kDamage) + " damage " + st::kPlayerObjectName + " 1000 0 -\n";
}

std::vector<std::string> runArgs(bool headless)
{
	std::vector<std::string> args = {"--virtual-clock", "--data", KESTRANE_SAMPLE_DATA_DIR, "--documents", "docs",
		"--dev-start", "menu", "--touch-script", "pause.txt", "--dev-script", "death.txt", "--world-trace", "screens.csv", "--audio-wav",
		"screens.wav", "--frames", std::to_string(kFrames)};
	if (headless)
		args.insert(args.begin(), "--headless");
	for (int t : savedTicks())
	{
		args.push_back("--save-frame");
		args.push_back(std::to_string(t));
		args.push_back(mr::frameName(t));
	}
	return args;
}

//! One run's folder, and why it cannot be checked (empty when it can).
struct SRun
{
	TempDir dir;
	std::string setUp;
};

void play(SRun& r, bool headless)
{
	const std::string save = mr::fileBytes(std::string(KESTRANE_SAMPLE_DATA_DIR) + "/samples/chapter1-done/Kestrane2.sav");
	if (save.empty() || !r.dir.write("docs/Kestrane2.sav", save) || !r.dir.write("pause.txt", touches()) ||
		!r.dir.write("death.txt", devScript()))
	{
		r.setUp = "the documents and scripts cannot be written";
		return;
	}
	const SProgramRun run = mr::runMenus(runArgs(headless), r.dir.path(), headless);
	if (run.exitCode != 0)
		r.setUp = run.describe();
}

//! The checker's lines about one part: "ok" when all is well.
std::string check(const SRun& r, const char* part)
{
	if (!haveTools({"python3"}))
		return "no python3";
	const SProgramRun checked = runProgram("/usr/bin/env",
		{"python3", std::string(KESTRANE_SOURCE_DIR) + "/tests/game/screens/screens_check.py", part, r.dir.file("screens.csv"),
			r.dir.file("screens.wav"), r.dir.path(), "--tap", std::to_string(kMinimapTap), "--leave",
			std::to_string(kLeaveTap), "--damage",
			std::to_string(kDamage)},
		r.dir.path());
	return checked.out + checked.err;
}

//! Copies the saved frames into the build's tests/screens/ folder for a person to look at.
void keepFrames(const SRun& r, const std::string& prefix)
{
	const std::filesystem::path kept = std::filesystem::path(KESTRANE_TEST_OUTPUT_DIR) / "screens";
	std::error_code ignored;
	std::filesystem::create_directories(kept, ignored);
	for (int t : savedTicks())
		std::filesystem::copy_file(r.dir.file(mr::frameName(t)), kept / (prefix + "_" + mr::frameName(t)),
			std::filesystem::copy_options::overwrite_existing, ignored);
}

//! The headless run, once for the suite.
class ScreensRun : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		run = std::make_unique<SRun>();
		play(*run, true);
	}
	static void TearDownTestSuite() { run.reset(); }
	void SetUp() override { ASSERT_EQ(run->setUp, ""); }

	static std::unique_ptr<SRun> run;
};

std::unique_ptr<SRun> ScreensRun::run;

TEST_F(ScreensRun, TheMapComesAndGoesWithTheTapsAndTheDeathBringsTheFailureScreenForASecond)
{
	EXPECT_EQ(check(*run, "states"), "ok\n");
}

TEST_F(ScreensRun, TheMapFadesTheFrozenTownToBlackOpensAndFadesBackInItsPhases)
{
	EXPECT_EQ(check(*run, "map"), "ok\n");
}

TEST_F(ScreensRun, ThePauseLoopPlaysFromTheMapsPushToItsPopAndNotAfter)
{
	EXPECT_EQ(check(*run, "pauseloop"), "ok\n");
}

TEST_F(ScreensRun, TheFailureScreenShowsTheDeathRespawnsAtTheHospitalAndChargesTheFeeOnce)
{
	EXPECT_EQ(check(*run, "failure"), "ok\n");
}

//! The same run in a window, once for the suite.
class ScreensWindowRun : public ::testing::Test
{
protected:
	static void SetUpTestSuite()
	{
		if (!mr::haveXvfb())
			return;
		run = std::make_unique<SRun>();
		play(*run, false);
		keepFrames(*run, "window");
	}
	static void TearDownTestSuite() { run.reset(); }
	void SetUp() override
	{
		if (!run)
			GTEST_SKIP() << "no xvfb-run";
		ASSERT_EQ(run->setUp, "");
	}

	static std::unique_ptr<SRun> run;
};

std::unique_ptr<SRun> ScreensWindowRun::run;

TEST_F(ScreensWindowRun, TheSameRunInAWindowKeepsItsFramesAndShowsTheSame)
{
	for (const char* part : {"states", "map", "failure"})
		EXPECT_EQ(check(*run, part), "ok\n") << part;
}

TEST_F(ScreensWindowRun, ThePauseLoopPlaysInAWindowToo)
{
	EXPECT_EQ(check(*run, "pauseloop"), "ok\n");
}

} // namespace screensrun
