// The level whole, in one run of the game on the sample pack, as a player comes and goes: a new
// game from the drawn main menu, played to the first mission's title and into the mission, the
// pause map's quit to the main menu and a continue; then twice the quit, the level taken down and
// loaded again (the developer's reload-level) and a continue; then play goes on. Each unload leaves
// the same count of live blocks, and each continue the same view of the fountain. Play on shows
// the player the loader set up out of the object lists and the far-despawn rules: a named driver's
// car kept, a far pedestrian and an unnamed driver's taxi gone.
// One process: LevelReloadRun LevelReloadRun.*
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/DesignScreen.h"
#include "game/support/TownView.h"
#include "game/support/TraceRows.h"

namespace levelreloadrun
{
using trace_rows::firstTick;
using trace_rows::valueAt;

// A cycle: the pause map's minimap tap, its quit button 50 frames on and the question's yes 50
// more on; the first cycle waits for the mission to run and the HUD to take touches.
constexpr std::array<int, 3> kPauses = {1400, 1600, 2000};
constexpr int kQuitStep = 50;
constexpr int kYesStep = 100;
// The first continue comes over the level still up; the next two after a reload, each through
// the loading steps and the splash (tapped 170 frames on), into the main menu.
constexpr std::array<int, 3> kContinues = {1540, 1915, 2315};
constexpr std::array<int, 2> kReloads = {1740, 2140};
constexpr int kSplashWait = 170;
// Saved a frame after the clock was set, the fountain camera held since the continue.
constexpr int kViewAfterContinue = 48;
constexpr int kPlayOn = 2380;
constexpr int kFrames = 2410;
// Pedestrians the spawner placed at random may stand elsewhere; the town, the sky and the HUD not.
constexpr unsigned kMovedPixels = 200;

std::string devScript()
{
	// Ten frames of the main menu drawn first, as a player sees it before his new game.
	std::string script = "1010 new-game\n";
	for (std::size_t i = 0; i < kContinues.size(); ++i)
	{
		if (i > 0)
			script += std::to_string(kReloads[i - 1]) + " reload-level\n";
		const int at = kContinues[i];
		script += std::to_string(at) + " continue\n" + std::to_string(at + 10) +
				  " camera 61000 16500 900 63400 19300 100\n" + std::to_string(at + kViewAfterContinue - 2) +
				  " hour 12\n" + std::to_string(at + kViewAfterContinue + 7) + " camera off\n";
	}
	// Play on: far from the quay car park and the taxi rank.
	const std::string on = std::to_string(kPlayOn);
	return script + on + " place Velko_00 70000 12700 270\n" + std::to_string(kPlayOn + 8) +
		   " driver CarSedan_01 Driver_01\n" + std::to_string(kPlayOn + 8) + " driver Taxi_01\n" +
		   std::to_string(kPlayOn + 8) + " spawn 101 Walker_01 61800 12600\n";
}

std::string touchScript()
{
	namespace ds = design_screen;
	// Two taps through the mission's opening scene.
	std::string script = std::string(game_run::splashTouchScript()) + ds::tapLines(1250, 1, 100, 100, 3) +
						 ds::tapLines(1280, 1, 100, 100, 3);
	for (const int pause : kPauses)
		script += ds::tapLines(pause, 1, 48, 48, 3) + ds::tapLines(pause + kQuitStep, 1, 48, 156, 3) +
				  ds::tapLines(pause + kYesStep, 1, 185, 195, 3);
	for (const int reload : kReloads)
		script += ds::tapLines(reload + kSplashWait, 1, 100, 100, 3);
	return script;
}

unsigned differingPixels(const town_view::SPicture& a, const town_view::SPicture& b)
{
	if (a.width != b.width || a.height != b.height)
		return a.width * a.height;
	unsigned count = 0;
	for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4)
		if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2])
			++count;
	return count;
}

//! The one run every test below reads.
struct SReloadRun
{
	TempDir dir;
	SProgramRun run;
	std::vector<trace_rows::SRow> rows;
	//! The fountain after the continues that follow a reload.
	std::array<town_view::SPicture, 2> views;
	bool viewsRead = true;

	SReloadRun()
	{
		if (!dir.write("dev.txt", devScript()) || !dir.write("touch.txt", touchScript()))
			return;
		std::vector<std::string> args = {"--headless", "--virtual-clock", "--data", samplePackDataDir(), "--documents",
										 "Documents", "--dev-script", "dev.txt", "--touch-script", "touch.txt",
										 "--world-trace", "level.csv", "--frames", std::to_string(kFrames)};
		for (std::size_t i = 0; i < views.size(); ++i)
			args.insert(args.end(), {"--save-frame", std::to_string(kContinues[i + 1] + kViewAfterContinue),
									 "view" + std::to_string(i) + ".png"});
		// The first continue's view is saved too, though not compared: the host's picture buffer is
		// then made before the first unload, like every cache the later levels share.
		args.insert(args.end(), {"--save-frame", std::to_string(kContinues[0] + kViewAfterContinue), "first.png"});
		run = runGameProgram(args, dir.path());
		rows = trace_rows::readTrace(dir.file("level.csv"));
		for (std::size_t i = 0; i < views.size(); ++i)
			viewsRead = town_view::read(dir.file("view" + std::to_string(i) + ".png"), views[i]) && viewsRead;
	}
};

const SReloadRun& reloadRun()
{
	static const SReloadRun shared;
	return shared;
}
} // namespace levelreloadrun

TEST(LevelReloadRun, ANewGameQuitTwiceThroughAReloadLeavesTheSameCountAndTheSameView)
{
	using namespace levelreloadrun;
	const SReloadRun& r = reloadRun();
	ASSERT_EQ(r.run.exitCode, 0) << r.run.describe();
	const int title = firstTick(r.rows, "mission", "state", "2");
	ASSERT_NE(title, -1) << "the first mission's title";
	ASSERT_LT(title, kPauses[0]);
	ASSERT_NE(firstTick(r.rows, "mission", "state", "4", title), -1) << "and the mission ran";
	for (std::size_t i = 0; i < kPauses.size(); ++i)
	{
		const int map = firstTick(r.rows, "flow", "top", "GSMap", kPauses[i]);
		ASSERT_NE(map, -1) << "pause " << i;
		ASSERT_LE(map, kPauses[i] + 5) << "pause " << i;
		const int menu = firstTick(r.rows, "flow", "top", "GSMainMenu", map);
		ASSERT_NE(menu, -1) << "quit " << i;
		ASSERT_LT(menu, kContinues[i]) << "quit " << i;
		ASSERT_EQ(valueAt(r.rows, "game", "state", kContinues[i]), "GS3DStuff") << "continue " << i;
	}
	const int second = firstTick(r.rows, "level", "loads", "2");
	const int third = firstTick(r.rows, "level", "loads", "3");
	ASSERT_GT(second, kReloads[0]);
	ASSERT_LT(second, kContinues[1]);
	ASSERT_GT(third, kReloads[1]);
	ASSERT_LT(third, kContinues[2]);
	EXPECT_EQ(valueAt(r.rows, "save", "load", kContinues[2]), "1") << "each continue loads the save";

	const std::string afterFirst = valueAt(r.rows, "level", "unloadlive", second);
	ASSERT_FALSE(afterFirst.empty());
	EXPECT_NE(afterFirst, "0");
	EXPECT_EQ(valueAt(r.rows, "level", "unloadlive", third), afterFirst) << "the second level left blocks behind";
	// The second level's unload leaves no more allocated than was live when its load began.
	const std::string loadStart = valueAt(r.rows, "level", "loadlive", second);
	ASSERT_FALSE(loadStart.empty());
	EXPECT_LE(std::stoul(valueAt(r.rows, "level", "unloadlive", third)), std::stoul(loadStart));

	// The same fountain after the second reload as after the first, the HUD's money and meters
	// shown, not faded by the play of the levels before. (The first continue, over the level still
	// up, is not compared: that level's camera was last in the square's zone before the quit, and a
	// zone's tint and light stay in force until the camera enters another; a level loaded afresh
	// has entered none, and the continue puts the camera outside every zone.)
	ASSERT_TRUE(r.viewsRead);
	EXPECT_LE(differingPixels(r.views[0], r.views[1]), kMovedPixels);
}

TEST(LevelReloadRun, ThePlayerSetUpByTheLoaderPlaysOutOfTheObjectLists)
{
	using namespace levelreloadrun;
	const SReloadRun& r = reloadRun();
	ASSERT_EQ(r.run.exitCode, 0) << r.run.describe();
	EXPECT_EQ(firstTick(r.rows, "Velko_00", "list", "-1"), 1001) << "traced beside the lists from the first frame";
	EXPECT_EQ(firstTick(r.rows, "Velko_00", "list", "0"), -1);
	EXPECT_EQ(firstTick(r.rows, "Velko_00", "list", "1"), -1);
	EXPECT_EQ(valueAt(r.rows, "player", "main", 1001), "1") << "the story's own player";
	EXPECT_EQ(valueAt(r.rows, "player", "infammo", 1001), "0") << "the set-up counts his ammunition";
	EXPECT_EQ(valueAt(r.rows, "Velko_00", "list", kPlayOn), "-1") << "and again after the reloads";
	EXPECT_EQ(valueAt(r.rows, "Velko_00", "x", kPlayOn + 5), "70000.00") << "the developer's place finds him";
}

TEST(LevelReloadRun, AFarCarKeepsItsNamedDriverWhileAFarPedestrianAndAnUnnamedDriversTaxiGo)
{
	using namespace levelreloadrun;
	const SReloadRun& r = reloadRun();
	ASSERT_EQ(r.run.exitCode, 0) << r.run.describe();
	const int seated = kPlayOn + 8;
	EXPECT_EQ(valueAt(r.rows, "Driver_01", "list", kFrames - 1), "0") << "seated in his car: kept";
	EXPECT_EQ(valueAt(r.rows, "CarSedan_01", "list", kFrames - 1), "0") << "its named driver keeps it";
	EXPECT_EQ(firstTick(r.rows, "Walker_01", "list", "2", seated), seated) << "no keep rule: despawned at once";
	EXPECT_EQ(firstTick(r.rows, "Taxi_01", "list", "2", seated), seated) << "an unnamed driver keeps nothing";
}
