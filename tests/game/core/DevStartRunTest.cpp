#include <filesystem>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"

// --dev-start against the start it stands for: the normal start-up tapped past the splash at tick
// 1000, with "0 play" or "0 new-game" as the first developer command. Both runs must leave the
// town in the same state: the same trace rows from the first in-game frame on, the same picture,
// and the same lines and exit code when the data is bad.
namespace
{

const int kFirstInGameTick = 1001;

//! The trace's lines from the first in-game frame on, without the allocator's live counts, which
//! differ as the quick start draws nothing before the town.
std::vector<std::string> inGameRows(const std::string& trace)
{
	std::vector<std::string> rows;
	for (const std::string& line : game_run::allLines(trace))
	{
		if (line.find(",level,loadlive,") != std::string::npos || line.find(",level,unloadlive,") != std::string::npos)
			continue;
		if (!line.empty() && line[0] >= '0' && line[0] <= '9' && std::stoi(line) >= kFirstInGameTick)
			rows.push_back(line);
	}
	return rows;
}

//! stderr's lines as two runs can share them: an address (a shader's name) masked, and without
//! the host's line naming the picture it saved.
std::vector<std::string> comparableLines(const std::string& err)
{
	static const std::regex address("[0-9a-f]{8,}");
	std::vector<std::string> out;
	for (const std::string& line : game_run::allLines(err))
	{
		if (line.rfind("host: saved frame ", 0) != 0)
			out.push_back(std::regex_replace(line, address, "ADDRESS"));
	}
	return out;
}

struct SDevStartCase
{
	const char* mode;
	std::string command; // the normal start's first developer command line; empty for none
};

void PrintTo(const SDevStartCase& c, std::ostream* out)
{
	*out << c.mode;
}

class DevStartRun : public testing::TestWithParam<SDevStartCase>
{
};

TEST_P(DevStartRun, LeavesTheTownAsTheStartUpTappedPastTheSplashDoes)
{
	const SDevStartCase& c = GetParam();
	TempDir dir;
	const std::string look = "1050 camera 62100 17400 900 62100 18700 0\n";
	ASSERT_TRUE(dir.write("splash.txt", game_run::splashTouchScript()));
	ASSERT_TRUE(dir.write("normal.txt", c.command + look));
	ASSERT_TRUE(dir.write("quick.txt", look));
	const std::vector<std::string> common = {"--headless", "--virtual-clock", "--frames", "1100", "--data", samplePackDataDir()};
	std::vector<std::string> normal = common;
	normal.insert(normal.end(), {"--touch-script", "splash.txt", "--dev-script", "normal.txt", "--world-trace", "normal.csv",
								 "--save-frame", "1090", "normal.png"});
	std::vector<std::string> quick = common;
	quick.insert(quick.end(), {"--dev-start", c.mode, "--dev-script", "quick.txt", "--world-trace", "quick.csv",
							   "--save-frame", "1090", "quick.png"});

	const SProgramRun before = runGameProgram(normal, dir.path());
	const SProgramRun after = runGameProgram(quick, dir.path());
	ASSERT_EQ(before.exitCode, 0) << before.describe();
	ASSERT_EQ(after.exitCode, 0) << after.describe();
	EXPECT_TRUE(game_run::missingDataLines(after.err).empty()) << after.err;
	EXPECT_EQ(comparableLines(after.err), comparableLines(before.err));
	const std::vector<std::string> rows = inGameRows(dir.read("normal.csv"));
	ASSERT_GT(rows.size(), 100u) << "the normal run traced no town";
	EXPECT_EQ(inGameRows(dir.read("quick.csv")), rows);
	const std::string picture = dir.read("normal.png");
	ASSERT_FALSE(picture.empty());
	EXPECT_TRUE(dir.read("quick.png") == picture) << "the quick start's frame differs from the normal start's";
}

INSTANTIATE_TEST_SUITE_P(Modes, DevStartRun,
						 testing::Values(SDevStartCase{"menu", ""}, SDevStartCase{"play", "0 play\n"},
										 SDevStartCase{"new-game", "0 new-game\n"}),
						 [](const testing::TestParamInfo<SDevStartCase>& info) {
							 std::string name = info.param.mode;
							 std::erase(name, '-');
							 return name;
						 });

//! Runs the game twice on the data folder, started normally and with --dev-start menu: both end
//! with the same exit code and the same lines on stderr.
void expectTheSameRefusal(const TempDir& dir, const std::string& data)
{
	const std::vector<std::string> common = {"--headless", "--virtual-clock", "--frames", "1010", "--data", data,
											 "--documents", "documents"};
	std::vector<std::string> normal = common;
	normal.insert(normal.end(), {"--touch-script", "splash.txt"});
	std::vector<std::string> quick = common;
	quick.insert(quick.end(), {"--dev-start", "menu"});
	ASSERT_TRUE(dir.write("splash.txt", game_run::splashTouchScript()));
	// The game program itself, which adds nothing to the data.
	const SProgramRun before = runProgram(gameProgramPath(), normal, dir.path());
	const SProgramRun after = runProgram(gameProgramPath(), quick, dir.path());
	EXPECT_EQ(after.exitCode, before.exitCode) << after.describe();
	EXPECT_FALSE(before.err.empty());
	EXPECT_EQ(comparableLines(after.err), comparableLines(before.err));
}

TEST(DevStartRefusal, ADataFolderWithoutAPackGivesTheNormalStartsLinesAndExit)
{
	TempDir dir;
	ASSERT_TRUE(dir.makeDir("empty"));
	expectTheSameRefusal(dir, "empty");
}

TEST(DevStartRefusal, ATownThatDoesNotLoadGivesTheNormalStartsLinesAndExit)
{
	TempDir dir;
	std::error_code error;
	std::filesystem::copy(samplePackDataDir(), dir.file("data"), std::filesystem::copy_options::recursive, error);
	ASSERT_FALSE(error);
	// The level's scene file cut short.
	ASSERT_TRUE(dir.write("data/_packMac/rezar_water.bdae", "BDAE"));
	ASSERT_TRUE(dir.write("data/_packMac/rezar.bdae", ""));
	expectTheSameRefusal(dir, "data");
}

TEST(DevStartRefusal, AnUnknownModeStopsTheGameBeforeItStarts)
{
	TempDir dir;
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--frames", "3", "--dev-start", "town"}, dir.path());
	EXPECT_EQ(run.exitCode, 2) << run.describe();
	EXPECT_NE(run.err.find("--dev-start: \"town\" is not menu, play or new-game"), std::string::npos) << run.err;
	EXPECT_EQ(run.out.find("startup:"), std::string::npos);
}

} // namespace
