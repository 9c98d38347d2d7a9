// A save the game wrote in play, cut where a file can end and continued in a run of its own: a file
// of a few bytes, the version alone or a cut between fields loads (the fields before the cut
// applied, play goes on with them); a cut inside a field does not load, is kept aside as
// "Kestrane2.sav.damaged" and the continue starts a new story.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/support/DesignScreen.h"
#include "game/support/TraceRows.h"

namespace cutsaverun
{
using namespace trace_rows;

//! Free play's money, which the quit's save keeps in CASH.
constexpr const char* kPlayMoney = "10000";
//! The first fields of the save: the version (12 bytes), CASH, ARMR, PPOS, then TCON at 60.
constexpr std::size_t kCashAt = 12;
constexpr std::size_t kPositionAt = 40;
constexpr std::size_t kControlsTutorialAt = 60;

std::vector<std::string> runArgs(const char* start, const std::string& dev, const std::string& touch,
								 const std::string& trace, int frames)
{
	return {"--headless",	 "--virtual-clock", "--data",		   samplePackDataDir(), "--documents",
			"Documents",	 "--dev-start",		start,			   "--dev-script",		dev,
			"--touch-script", touch,			"--world-trace", trace,				"--frames",
			std::to_string(frames)};
}

struct SCut
{
	const char* name;
	std::size_t length;
	bool loads;
	const char* money;
};

//! The case's name in the test's listing.
void PrintTo(const SCut& cut, std::ostream* out)
{
	*out << cut.name;
}

//! Where the file ends, the load's answer and the money play goes on with.
const SCut kCuts[] = {
	{"StoryResetAlone", 5, true, "0"},
	{"VersionAlone", kCashAt, true, "0"},
	{"BetweenFields", kControlsTutorialAt, true, kPlayMoney},
	{"InsideAField", kPositionAt + 10, false, "0"},
};

//! Free play, moved off the start point, then quit from the pause map (the minimap, the panel's
//! quit button and the question's yes), which writes the save; empty when it wrote none.
std::string writeAGameSave()
{
	namespace ds = design_screen;
	TempDir writer;
	if (!writer.write("dev.txt", "1 place Velko_00 58400 16750 90\n") ||
		!writer.write("touch.txt", ds::tapLines(1050, 1, 48, 48, 3) + ds::tapLines(1100, 1, 48, 156, 3) +
									   ds::tapLines(1150, 1, 185, 195, 3)))
		return std::string();
	const SProgramRun wrote = runGameProgram(runArgs("play", "dev.txt", "touch.txt", "w.csv", 1170), writer.path());
	EXPECT_EQ(wrote.exitCode, 0) << wrote.describe();
	return writer.read("Documents/Kestrane2.sav");
}

class CutSaveRun : public ::testing::TestWithParam<SCut>
{
};
} // namespace cutsaverun

using cutsaverun::CutSaveRun;

TEST_P(CutSaveRun, LoadsWhatCameBeforeTheCutAndPlayGoesOnFromIt)
{
	using namespace cutsaverun;
	const SCut& c = GetParam();
	const std::string whole = writeAGameSave();
	ASSERT_GT(whole.size(), kControlsTutorialAt + 12) << "the quit wrote no save";
	ASSERT_EQ(whole.substr(kCashAt, 4), "HSAC");
	ASSERT_EQ(whole.substr(kPositionAt, 4), "SOPP");
	ASSERT_EQ(whole.substr(kControlsTutorialAt, 4), "NOCT");

	TempDir dir;
	const std::string cut = whole.substr(0, c.length);
	ASSERT_TRUE(dir.write("Documents/Kestrane2.sav", cut));
	ASSERT_TRUE(dir.write("dev.txt", "1 continue\n"));
	ASSERT_TRUE(dir.write("touch.txt", ""));
	const SProgramRun run = runGameProgram(runArgs("menu", "dev.txt", "touch.txt", "c.csv", 1030), dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	const std::vector<SRow> rows = readTrace(dir.file("c.csv"));
	EXPECT_EQ(valueAt(rows, "save", "load", 1001), c.loads ? "1" : "0");
	EXPECT_EQ(valueAt(rows, "player", "money", 1029), c.money) << "what the load applied stays in play";
	// Only a false answer keeps the file aside, byte for byte, before the new story's own save
	// replaces it; a file that loaded is left as it was.
	EXPECT_EQ(dir.exists("Documents/Kestrane2.sav.damaged"), !c.loads);
	const std::string now = dir.read("Documents/Kestrane2.sav");
	if (c.loads)
	{
		EXPECT_EQ(now, cut);
	}
	else
	{
		EXPECT_EQ(dir.read("Documents/Kestrane2.sav.damaged"), cut);
		ASSERT_GT(now.size(), 12u);
		EXPECT_EQ(now.substr(now.size() - 12, 4), "XDNE") << "the new story's save is whole";
	}
	// The continue of a save that did not load starts a new story, whose first script runs.
	EXPECT_EQ(firstTick(rows, "story 10", "state", "2") != -1, !c.loads);
}

INSTANTIATE_TEST_SUITE_P(Cuts, CutSaveRun, ::testing::ValuesIn(cutsaverun::kCuts),
						 [](const ::testing::TestParamInfo<cutsaverun::SCut>& info) { return std::string(info.param.name); });
