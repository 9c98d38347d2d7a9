#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/startup/GameRunLines.h"
#include "game/support/TownView.h"

// The run other work builds on: into the town on the sample pack, the splash touched at tick 1000,
// a frame saved at 1090 and read as the player sees it.
namespace
{
const char* const kTownScript = "1000 began 1 100 100\n1003 ended 1 100 100\n";

std::string bytesOf(const std::string& file)
{
	std::ifstream in(file, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> townRun(std::vector<std::string> extra)
{
	std::vector<std::string> args = {"--touch-script", "town.txt", "--frames", "1100", "--save-frame",
									 "1090", "town.png", "--data", samplePackDataDir()};
	args.insert(args.begin(), extra.begin(), extra.end());
	return args;
}
} // namespace

TEST(TownRun, TheTownShowsFromTheFountainByDayAndTwoRunsGiveTheSameFrame)
{
	std::string frames[2];
	for (std::string& frame : frames)
	{
		TempDir dir;
		ASSERT_TRUE(dir.write("town.txt", kTownScript));
		const SProgramRun run = runGameProgram(townRun({"--headless", "--virtual-clock"}), dir.path());
		ASSERT_EQ(run.exitCode, 0) << run.describe();
		EXPECT_TRUE(game_run::missingDataLines(run.err).empty()) << run.err;
		town_view::SPicture picture;
		ASSERT_TRUE(town_view::read(dir.file("town.png"), picture)) << run.describe();
		EXPECT_EQ(town_view::checkStartView(picture), "");
		frame = bytesOf(dir.file("town.png"));
	}
	EXPECT_FALSE(frames[0].empty());
	EXPECT_TRUE(frames[0] == frames[1]) << "two runs on the virtual clock saved different frames";
}

TEST(TownRun, AWindowRunOnTheRealClockShowsTheSameStartView)
{
	// The test programs run without a display, so the window gets a virtual X server.
	if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
		FAIL() << "no xvfb-run (scripts/deps.sh installs it)";
	const std::string kept = std::string(KESTRANE_TEST_OUTPUT_DIR) + "/town-window.png";
	std::filesystem::remove(kept);
	TempDir dir;
	ASSERT_TRUE(dir.write("town.txt", kTownScript));
	// The display's own libraries (SDL's bus connection) keep blocks to the end under the leak
	// checker; as the host's window tests do, the window run does not check for leaks.
	std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a '" + gameProgramPath() + "'";
	for (const std::string& arg : townRun({}))
		command += " '" + arg + "'";
	// As on a machine without sound: SDL finds no audio driver. The game says so once and plays on
	// unheard to its quit.
	const SProgramRun run = runProgram("/bin/sh", {"-c", command}, dir.path(), {"SDL_AUDIODRIVER=no-such-driver"});
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	town_view::SPicture picture;
	ASSERT_TRUE(town_view::read(dir.file("town.png"), picture)) << run.describe();
	EXPECT_EQ(town_view::checkStartView(picture), "");
	std::size_t said = 0;
	for (std::size_t at = run.err.find("no sound output"); at != std::string::npos; at = run.err.find("no sound output", at + 1))
		++said;
	EXPECT_EQ(said, 1u) << run.err;
	// Left for a person to look at.
	std::filesystem::copy_file(dir.file("town.png"), kept, std::filesystem::copy_options::overwrite_existing);
}
