// A one-time tutorial across a save, a quit and a continue, played on the sample town with the
// tutorials switched on: the first weapon in free play opens the weapon tutorial once; after the
// pause map's quit (which saves) and a continue it does not open again for the next weapon, nor in a
// second run that continues the same save.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Persistence/Preferences.h"
#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/persistence/SaveSummary.h"
#include "game/support/DesignScreen.h"
#include "game/support/TraceRows.h"

namespace tutorialrun
{
using namespace trace_rows;

//! The weapon tutorial's title text.
constexpr const char* kWeaponTutorial = "12427";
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

//! The ticks the weapon tutorial's page came up at.
std::vector<int> weaponTutorialTicks(const std::vector<SRow>& rows)
{
	std::vector<int> ticks;
	for (const SRow& r : rows)
		if (r.Subject == "flow" && r.Field == "tutorial" && r.Value == kWeaponTutorial)
			ticks.push_back(r.Tick);
	return ticks;
}
} // namespace tutorialrun

TEST(TutorialRun, TheWeaponTutorialShowsOnceAndNotAgainAfterASaveAQuitAndAContinue)
{
	using namespace tutorialrun;
	namespace ds = design_screen;
	TempDir dir;
	ASSERT_TRUE(dir.write("Documents/" + std::string(Preferences::kFileName), tutorialsOn()));
	// Free play: a shotgun, the tutorial's close button, then the minimap, the panel's quit button
	// and the question's yes; from the main menu a continue and a second weapon.
	ASSERT_TRUE(dir.write("dev.txt", std::to_string(kFirstWeapon) + " give 3 36\n" + std::to_string(kContinue) +
										 " continue\n1400 give 4 24\n"));
	ASSERT_TRUE(dir.write("touch.txt", ds::tapLines(1060, 1, 335, 239, 3) + ds::tapLines(1200, 1, 48, 48, 3) +
										   ds::tapLines(1250, 1, 48, 156, 3) + ds::tapLines(1300, 1, 185, 195, 3)));
	const SProgramRun first = runGameProgram(runArgs("play", "t1.csv", 1500), dir.path());
	ASSERT_EQ(first.exitCode, 0) << first.describe();
	const std::vector<SRow> rows = readTrace(dir.file("t1.csv"));
	EXPECT_EQ(weaponTutorialTicks(rows), std::vector<int>{kFirstWeapon}) << "shown at the first weapon, and only then";
	const int closed = firstTick(rows, "flow", "tutorial", "-", kFirstWeapon);
	EXPECT_GT(closed, kFirstWeapon);
	EXPECT_LT(closed, 1070) << "its close button";
	const int menu = firstTick(rows, "flow", "top", "GSMainMenu", kFirstWeapon);
	ASSERT_NE(menu, -1) << "the quit never reached the main menu";
	EXPECT_LT(menu, kContinue);
	EXPECT_EQ(firstTick(rows, "save", "load", "1", menu), kContinue) << "the continue loads the quit's save";
	EXPECT_NE(readSaveSummary(dir.file("Documents/Kestrane2.sav")).find("\"TWEP\": 1"), std::string::npos)
		<< "the save keeps the tutorial shown";

	// A new run on the same documents folder: the save's weapons are the player's at once.
	ASSERT_TRUE(dir.write("dev.txt", "1 continue\n" + std::to_string(kFirstWeapon) + " give 5 24\n"));
	ASSERT_TRUE(dir.write("touch.txt", ""));
	const SProgramRun second = runGameProgram(runArgs("menu", "t2.csv", 1100), dir.path());
	ASSERT_EQ(second.exitCode, 0) << second.describe();
	const std::vector<SRow> again = readTrace(dir.file("t2.csv"));
	EXPECT_EQ(valueAt(again, "save", "load", 1001), "1");
	EXPECT_TRUE(weaponTutorialTicks(again).empty()) << "not shown again after the continue";
}
