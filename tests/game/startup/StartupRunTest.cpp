/*
 * Runs the whole game program as a separate process on a virtual clock and compares the start-up
 * steps it traces with a fixed list. The run gets its own folder, a touch script to get past the
 * splash, and a renderer name through the environment; its output is then reduced to trace lines
 * and matched in order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/startup/GameRunLines.h"

namespace
{

TEST(StartupRun, TheGameStartsThroughLogoLoadingAndSplashInTheOrderOfItsSteps)
{
	TempDir dir;
	ASSERT_TRUE(dir.write("touch.txt", game_run::splashTouchScript()));
	// "-trace" is a launch option: it reaches the start-up through the delegate and the application.
	// A first start: no preferences file, so the defaults step runs.
	const SProgramRun run = runGameProgramAsInstalled(
		{"--headless", "--virtual-clock", "--frames", "1100", "--touch-script", "touch.txt", "-trace", "--documents",
		 "documents"},
		dir.path(), {"LANGUAGE=", "HOST_GL_RENDERER=PowerVR MBX -Mesa"});
	EXPECT_EQ(run.exitCode, 0) << run.describe();

	// The comparison is exact, so a step that is added, lost or moved fails the test. Two entries
	// depend on the launch above: the profile line follows HOST_GL_RENDERER, and the relative
	// "documents" argument appears as a full path inside the test's folder.
	const std::vector<std::string> expected = {
		"input manager", "game file system", "tilt and touch handlers", "engine device", "audio file callbacks",
		"movie wrapper", "data path ./_packMac/", "alternate data folder", "documents folder " + dir.file("documents/"),
		"device stored", "working directory", "driver options", "event receiver", "sprite transform",
		"control manager", "state machine", "string manager", "state GSLogo", "extra frame sleep", "audio platform",
		"driver orientation", "menu orientation option", "texture streaming", "profile selected by PowerVR MBX",
		"profile loaded 0", "tweak groups", "animation streaming budget", "resizable", "movie ended before preload",
		"language 0", "texts", "hud", "update list", "render list", "random seed", "achievements", "resource names",
		"chapter start-up and story", "menus", "sound manager", "preferences defaults", "game info 1.1.5",
		"late start-up done", "state GSLoading", "state GSSplash", "state GS3DStuff"};
	// Both output streams are joined, so the trace is found whichever of them carries it.
	EXPECT_EQ(game_run::traceLines(run.out + run.err), expected) << run.describe();
	EXPECT_NE(run.err.find("warning: missing data file: ../ologo.m4v (logo movie)"), std::string::npos)
		<< "the missing movie is named\n" << run.err;
}

} // namespace
