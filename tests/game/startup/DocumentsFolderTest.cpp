#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "game/SamplePackFixture.h"
#include "fixtures/TempDir.h"
#include "game/startup/GameRunLines.h"

// Where the game keeps the player's own files when no --documents DIR is given: the user's data
// folder. The runs here name a temporary home, so they never touch the user's own.
TEST(DocumentsFolder, WithoutTheOptionThePlayersFilesGoToTheUserDataFolder)
{
	const struct
	{
		const char* name;
		const char* xdgDataHome; // relative to the test folder; empty: not set
		const char* expected;    // relative to the test folder
	} cases[] = {
		{"XDG_DATA_HOME set", "xdg", "xdg/kestrane/"},
		{"XDG_DATA_HOME not set", "", "home/.local/share/kestrane/"},
	};
	for (const auto& c : cases)
	{
		TempDir dir;
		ASSERT_TRUE(dir.makeDir("home") && dir.makeDir("start"));
		const std::string xdg = *c.xdgDataHome ? dir.file(c.xdgDataHome) : std::string();
		const SProgramRun run = runProgram(gameProgramPath(),
										   {"--headless", "--virtual-clock", "--frames", "3", "-trace", "--data", samplePackDataDir()},
										   dir.file("start"), {"HOME=" + dir.file("home"), "XDG_DATA_HOME=" + xdg});
		ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.describe();
		const std::vector<std::string> trace = game_run::traceLines(run.out);
		EXPECT_NE(std::find(trace.begin(), trace.end(), "documents folder " + dir.file(c.expected)), trace.end())
			<< c.name << "\n" << run.out;
		EXPECT_TRUE(std::filesystem::is_directory(dir.file(c.expected))) << c.name << ": made on the first run";
		// Nothing beside the data folder or where the run started.
		EXPECT_FALSE(std::filesystem::exists(std::string(samplePackDataDir()) + "/../Documents")) << c.name;
		EXPECT_TRUE(std::filesystem::is_empty(dir.file("start"))) << c.name;
	}
}
