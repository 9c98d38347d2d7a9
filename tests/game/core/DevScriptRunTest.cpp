/*
 * Runs the whole game program on a script with a bad line and checks that it exits with code 2,
 * names the line on stderr and leaves no trace file.
 */
#include <string>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"

TEST(DevScriptRun, ABadLineStopsTheGameAtStartWithExitCode2)
{
	TempDir dir;
	ASSERT_TRUE(dir.write("look.txt", "1 play\n\n3 camera 0 0 0 0 0\n"));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--dev-script", "look.txt", "--world-trace",
											"objects.csv", "--frames", "3", "--data", samplePackDataDir()},
										   dir.path());
	EXPECT_EQ(run.exitCode, 2) << run.describe();
	EXPECT_NE(run.err.find("look.txt: line 3: camera takes X Y Z TX TY TZ [TICKS] or NAME DX DY DZ\n"), std::string::npos) << run.err;
	EXPECT_FALSE(dir.exists("objects.csv")) << "the game stopped before it wrote anything";
}
