#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "samplepack/SampleTown.h"

// The sedan driven from a desktop: the drive on the sample town in a window under a virtual X
// server, the finger's taps replaced by mouse clicks and the pedals by keys, all queued as the
// window's own events. The developer script puts the car on North Street's eastbound lane facing
// east with the player beside its driver door; drive_window_run.py reads the trace.
namespace drivewindowruntest
{
namespace st = sample_town;

// Ticks of the key and mouse lines; on foot only, the walk and the tilt come right after the
// splash.
constexpr int kEnterClick = 1010;
constexpr int kDrive[2] = {1400, 1580};
constexpr int kTurn[2] = {1500, 1530};
constexpr int kBrake[2] = {1590, 1800};
constexpr int kLeaveClick = 1820;
constexpr int kWalk[2] = {2150, 2250};
constexpr int kTilt[2] = {2300, 2320};
constexpr int kFrames = 2400;
constexpr int kFootWalk[2] = {1100, 1200};
constexpr int kFootTilt[2] = {1250, 1270};
constexpr int kFootFrames = 1300;

std::string span(const char* key, const int ticks[2])
{
	return std::to_string(ticks[0]) + " keydown " + key + "\n" + std::to_string(ticks[1]) + " keyup " + key + "\n";
}

std::string click(int tick, int x, int y)
{
	const std::string at = " " + std::to_string(x) + " " + std::to_string(y) + "\n";
	return std::to_string(tick) + " mousedown" + at + std::to_string(tick + 3) + " mouseup" + at;
}

//! Z held with the mouse right of the screen's centre (in the landscape picture).
std::string tiltLines(const int ticks[2])
{
	return std::to_string(ticks[0] - 5) + " mousemove 160 400\n" + span("Z", ticks);
}

//! The splash's click and the level tilt (the dead band: no tilt throttle or steering).
std::string startLines()
{
	return "1000 mousedown 100 100\n1003 mouseup 100 100\n1002 tilt 0.5 0 0.5\n";
}

//! The drive (the enter button and button C2 where the pack's HUD sheet puts them): the enter button clicked, W, A and S held, the leave button clicked, W held.
std::string driveScript()
{
	std::string s = startLines() + click(kEnterClick, 292, 100);
	s += span("W", kDrive) + span("A", kTurn) + span("S", kBrake);
	s += click(kLeaveClick, 268, 300);
	return s + span("W", kWalk) + tiltLines(kTilt);
}

std::string devScript()
{
	return std::string("1 play\n1002 place ") + st::kCarSedanObjectName + " 57400 26900 90\n" + "1002 place " +
		   st::kPlayerObjectName + " 57400 27250 0\n";
}

std::string ticks(const int t[2])
{
	return std::to_string(t[0]) + " " + std::to_string(t[1]);
}

//! Runs the game in a window on the script (no --debug-input) and its trace through the checker
//! with the options; the checker's complaints are the failures.
void runAndCheck(const std::string& script, int frames, const std::string& options)
{
	if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
		FAIL() << "no xvfb-run (scripts/deps.sh installs it)";
	TempDir dir;
	ASSERT_TRUE(dir.write("drive.txt", script));
	ASSERT_TRUE(dir.write("drive-dev.txt", devScript()));
	// As the other window runs: the display's own libraries keep blocks to the end.
	std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a '" + gameProgramPath() + "'";
	const std::vector<std::string> args = {"--virtual-clock", "--touch-script", "drive.txt",		   "--dev-script",
										   "drive-dev.txt",	  "--world-trace",	"drive.csv",		   "--frames",
										   std::to_string(frames), "--data",	samplePackDataDir()};
	for (const std::string& arg : args)
		command += " '" + arg + "'";
	const SProgramRun run = runProgram("/bin/sh", {"-c", command}, dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();

	const std::string checker = std::string(KESTRANE_SOURCE_DIR) + "/tests/game/vehicles/drive_window_run.py";
	const std::string checks = "python3 '" + checker + "' drive.csv --player " + st::kPlayerObjectName + " --car " +
							   st::kCarSedanObjectName + " " + options;
	const SProgramRun checked = runProgram("/bin/sh", {"-c", checks}, dir.path());
	EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
}

TEST(DriveWindowRun, WalksHimAtTheKeyboardsPaceAlongHisHeadingAndZWithTheMouseTilts)
{
	runAndCheck(startLines() + span("W", kFootWalk) + tiltLines(kFootTilt), kFootFrames,
				"--walk " + ticks(kFootWalk) + " --tilt " + ticks(kFootTilt));
}

TEST(DriveWindowRun, ClicksSeatHimKeysDriveTurnAndBrakeTheCarAClickGetsHimOutAndKeysWalkHim)
{
	runAndCheck(driveScript(), kFrames,
				"--enter " + std::to_string(kEnterClick) + " --drive " + ticks(kDrive) + " --turn " + ticks(kTurn) +
					" --brake " + ticks(kBrake) + " --leave " + std::to_string(kLeaveClick) + " --walk " +
					ticks(kWalk) + " --tilt " + ticks(kTilt));
}

} // namespace drivewindowruntest
