// The level whole, in one run of the game on the sample pack: the player the loader set up plays out
// of the object lists, the far-despawn test keeps a named driver's car and lets a far pedestrian
// and an unnamed driver's taxi go, and the level comes down and up four times (the developer's
// reload-level, then continue from the main menu), leaving nothing allocated behind and the same view
// of the fountain each time; two more reloads show the same count after the third unload as after
// the fourth.
// One process: LevelReloadRun LevelReloadRun.*
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/TownView.h"
#include "game/support/TraceRows.h"

namespace levelreloadrun
{
using trace_rows::firstTick;
using trace_rows::valueAt;

// The first world frame is 1001; each reload takes the loading steps and the splash (a tap at
// 1200 and 1440), and each continue leaves the main menu and its blackout (faded in 40 frames on).
constexpr int kFirstReload = 1030;
constexpr int kSecondReload = 1270;
constexpr int kThirdReload = 1510;
constexpr int kFourthReload = 1750;
constexpr int kFrames = 1940;
// Saved a frame after the clock was set, the fountain camera held since the continue.
constexpr int kFirstView = 1253;
constexpr int kSecondView = 1493;
// Pedestrians the spawner placed at random may stand elsewhere; the town, the sky and the HUD not.
constexpr unsigned kMovedPixels = 200;

constexpr const char* kDevScript = "1 new-game\n"
								   // far from the quay car park and the taxi rank
								   "1002 place Velko_00 70000 12700 270\n"
								   "1010 driver CarSedan_01 Driver_01\n"
								   "1010 driver Taxi_01\n"
								   "1010 spawn 101 Walker_01 61800 12600\n"
								   "1030 reload-level\n"
								   "1205 continue\n"
								   "1215 camera 61000 16500 900 63400 19300 100\n"
								   "1251 hour 12\n"
								   "1270 reload-level\n"
								   "1445 continue\n"
								   "1455 camera 61000 16500 900 63400 19300 100\n"
								   "1491 hour 12\n"
								   "1510 reload-level\n"
								   "1685 continue\n"
								   "1750 reload-level\n"
								   "1925 continue\n";

std::string touchScript()
{
	return std::string(game_run::splashTouchScript()) +
		   "1200 began 1 100 100\n1203 ended 1 100 100\n1440 began 1 100 100\n1443 ended 1 100 100\n"
		   "1680 began 1 100 100\n1683 ended 1 100 100\n1920 began 1 100 100\n1923 ended 1 100 100\n";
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
	town_view::SPicture first;
	town_view::SPicture second;
	bool framesRead = false;

	SReloadRun()
	{
		if (!dir.write("dev.txt", kDevScript) || !dir.write("touch.txt", touchScript()))
			return;
		run = runGameProgram({"--headless", "--virtual-clock", "--data", samplePackDataDir(), "--documents", "Documents",
							  "--dev-script", "dev.txt", "--touch-script", "touch.txt", "--world-trace", "level.csv",
							  "--frames", std::to_string(kFrames), "--save-frame", std::to_string(kFirstView), "first.png",
							  "--save-frame", std::to_string(kSecondView), "second.png"},
							 dir.path());
		rows = trace_rows::readTrace(dir.file("level.csv"));
		framesRead = town_view::read(dir.file("first.png"), first) && town_view::read(dir.file("second.png"), second);
	}
};

const SReloadRun& reloadRun()
{
	static const SReloadRun shared;
	return shared;
}
} // namespace levelreloadrun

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
	EXPECT_EQ(valueAt(r.rows, "Velko_00", "x", 1020), "70000.00") << "the developer's place finds him";
}

TEST(LevelReloadRun, AFarCarKeepsItsNamedDriverWhileAFarPedestrianAndAnUnnamedDriversTaxiGo)
{
	using namespace levelreloadrun;
	const SReloadRun& r = reloadRun();
	ASSERT_EQ(r.run.exitCode, 0) << r.run.describe();
	EXPECT_EQ(valueAt(r.rows, "Driver_01", "list", 1029), "0") << "seated in his car: kept";
	EXPECT_EQ(valueAt(r.rows, "CarSedan_01", "list", 1029), "0") << "its named driver keeps it";
	EXPECT_EQ(firstTick(r.rows, "Walker_01", "list", "2"), 1010) << "no keep rule: despawned at once";
	EXPECT_EQ(firstTick(r.rows, "Taxi_01", "list", "2"), 1010) << "an unnamed driver keeps nothing";
}

TEST(LevelReloadRun, TheLevelComesDownAndUpFourTimesLeavingTheSameCountAndTheSameView)
{
	using namespace levelreloadrun;
	const SReloadRun& r = reloadRun();
	ASSERT_EQ(r.run.exitCode, 0) << r.run.describe();
	const int second = firstTick(r.rows, "level", "loads", "2");
	const int third = firstTick(r.rows, "level", "loads", "3");
	const int fourth = firstTick(r.rows, "level", "loads", "4");
	const int fifth = firstTick(r.rows, "level", "loads", "5");
	ASSERT_GT(second, kFirstReload);
	ASSERT_GT(third, kSecondReload);
	ASSERT_GT(fourth, kThirdReload);
	ASSERT_GT(fifth, kFourthReload);
	EXPECT_NE(firstTick(r.rows, "game", "state", "GS3DStuff", second), -1) << "continued after the first reload";
	EXPECT_NE(firstTick(r.rows, "game", "state", "GS3DStuff", third), -1) << "and after the second";
	// The second level, loaded and unloaded in the same run: its unload leaves no more allocated
	// than was live when its load began (the first load also makes what every later one shares).
	const std::string loadStart = valueAt(r.rows, "level", "loadlive", second);
	const std::string afterUnload = valueAt(r.rows, "level", "unloadlive", third);
	ASSERT_FALSE(loadStart.empty());
	ASSERT_FALSE(afterUnload.empty());
	EXPECT_NE(afterUnload, "0");
	EXPECT_LE(std::stoul(afterUnload), std::stoul(loadStart)) << "the second level left something behind";
	// The third and fourth levels came and went the same way (reload, splash, main menu, continue),
	// so their unloads leave the same count. The first two are not comparable, for one-time caches
	// outside the level: the first level was a new game that left the main menu before it was
	// drawn, so the menu's shapes are tessellated and kept on the second level's first menu frame
	// (and the fonts keep the first level's glyphs until that menu clears them); and that menu is
	// the first with a save, whose continue button turns enabled and keeps its transition's
	// characters still placed at the second unload.
	const std::string afterThird = valueAt(r.rows, "level", "unloadlive", fourth);
	ASSERT_FALSE(afterThird.empty());
	EXPECT_EQ(valueAt(r.rows, "level", "unloadlive", fifth), afterThird) << "the fourth level left a block behind";
	ASSERT_TRUE(r.framesRead);
	EXPECT_LE(differingPixels(r.first, r.second), kMovedPixels) << "the fountain as after the first continue";
}
