/*
 * Builds the command line of a scripted menu run, starts the game with it and measures the frames
 * it saved. The touch helpers return script text for a test to put in the touch script before the
 * run. Afterwards readFrame loads a picture, and the ink and change counters walk a layout box in
 * design units through the frame's turn. frameName ties the two halves together, since saving,
 * reading and keeping a frame must agree on its name.
 */
#include "game/support/MenuRunFrames.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Game/Persistence/Preferences.h"

namespace menu_run
{
namespace ds = design_screen;
namespace ml = menu_layout;

std::string frameName(int tick)
{
	return "f" + std::to_string(tick) + ".png";
}

std::vector<std::string> runArgs(bool headless, int frames, const std::vector<int>& saved, const std::string& touchScript,
	const std::string& trace)
{
	std::vector<std::string> args = {"--data", KESTRANE_SAMPLE_DATA_DIR, "--documents", "docs", "--touch-script", touchScript,
		"--world-trace", trace, "--frames", std::to_string(frames)};
	// The window keeps the virtual clock too, so a loaded machine sees the same ticks.
	args.insert(args.begin(), "--virtual-clock");
	if (headless)
		args.insert(args.begin(), "--headless");
	for (int t : saved)
	{
		args.push_back("--save-frame");
		args.push_back(std::to_string(t));
		args.push_back(frameName(t));
	}
	return args;
}

bool haveXvfb()
{
	return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

// The flag only picks how the program is launched, so args must come from runArgs with the same
// value.
SProgramRun runMenus(const std::vector<std::string>& args, const std::string& folder, bool headless)
{
	if (headless)
		return runGameProgram(args, folder);
	// As ./run.sh starts the game in a window; the display's libraries keep blocks to the end under
	// the leak checker.
	std::string command = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a '" + gameProgramPath() + "'";
	// Single quotes keep an argument with spaces in one piece when sh splits the command.
	for (const std::string& arg : args)
		command += " '" + arg + "'";
	return runProgram("/bin/sh", {"-c", command}, folder);
}

std::string tapOn(int tick, const ml::SRect& box, int hold)
{
	return ds::tapLines(tick, 1, (box.X0 + box.X1) / 2, (box.Y0 + box.Y1) / 2, hold);
}

std::string dragLines(int tick, ds::SPoint from, ds::SPoint to, int steps, int every, int hold)
{
	// With from.y 200, to.y 100, tick 50, 4 steps, every 2 and hold 10, the finger lands at 201 on
	// tick 50, reaches 200 on 52, then 175, 150, 125 and 100 on 54 to 60, and lifts on 70.
	const int short_ = to.y < from.y ? 1 : -1;
	std::string lines = ds::touchLine(tick, "began", 1, from.x, from.y + short_);
	lines += ds::touchLine(tick + every, "moved", 1, from.x, from.y);
	for (int i = 1; i <= steps; ++i)
		lines += ds::touchLine(tick + (i + 1) * every, "moved", 1, from.x + (to.x - from.x) * i / steps,
			from.y + (to.y - from.y) * i / steps);
	return lines + ds::touchLine(tick + (steps + 1) * every + hold, "ended", 1, to.x, to.y);
}

bool inked(const std::array<int, 3>& c)
{
	// The darkest channel decides: 201, 255, 230 is ink, while 255, 255, 200 is not.
	return std::min({c[0], c[1], c[2]}) > kInkLevel;
}

SInk inkInRows(const town_view::SPicture& p, const ds::SFrameTurn& turn, const ml::SRect& box)
{
	SInk ink;
	// X1 and Y1 are exclusive. The columns span the whole stage so that text spilling out of the
	// box sideways is counted as outside.
	for (int y = box.Y0; y < box.Y1; ++y)
		for (int x = 0; x < ml::kStageWidth; ++x)
			if (inked(ds::pixel(p, turn, x, y)))
				(x >= box.X0 && x < box.X1 ? ink.inside : ink.outside) += 1;
	return ink;
}

std::vector<bool> inkMask(const town_view::SPicture& p, const ds::SFrameTurn& turn, const ml::SRect& box)
{
	std::vector<bool> mask;
	for (int y = box.Y0; y < box.Y1; ++y)
		for (int x = box.X0; x < box.X1; ++x)
			mask.push_back(inked(ds::pixel(p, turn, x, y)));
	return mask;
}

int changedUnits(const town_view::SPicture& a, const town_view::SPicture& b, const ds::SFrameTurn& turn, const ml::SRect& box)
{
	int changed = 0;
	for (int y = box.Y0; y < box.Y1; ++y)
		for (int x = box.X0; x < box.X1; ++x)
		{
			const std::array<int, 3> pa = ds::pixel(a, turn, x, y), pb = ds::pixel(b, turn, x, y);
			for (int i = 0; i < 3; ++i)
				if (std::abs(pa[i] - pb[i]) > kTolerance)
				{
					// A unit counts once however many channels differ; a difference of 8 still
					// passes and 9 counts.
					++changed;
					break;
				}
		}
	return changed;
}

bool readFrame(const TempDir& dir, int tick, town_view::SPicture& out, std::string& faults)
{
	if (town_view::read(dir.file(frameName(tick)), out))
		return true;
	faults += "tick " + std::to_string(tick) + ": no frame\n";
	return false;
}

void keepFrames(const TempDir& dir, const std::string& prefix, const std::vector<int>& ticks)
{
	for (int t : ticks)
	{
		std::string kept = KESTRANE_TEST_OUTPUT_DIR;
		kept += "/";
		kept += prefix;
		kept += "_";
		kept += frameName(t);
		// The error code overload does not throw, so a frame that was never saved is skipped and
		// the remaining ones are still copied.
		std::error_code ignored;
		std::filesystem::copy_file(dir.file(frameName(t)), kept, std::filesystem::copy_options::overwrite_existing, ignored);
	}
}

std::string fileBytes(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string tutorialsOnPreferences()
{
	Preferences::SValues values;
	// Both arrays are indexed by the tag plus one, and a value is set together with its present
	// flag.
	values.present[Preferences::ETAG_VERSION + 1] = true;
	values.ints[Preferences::ETAG_VERSION + 1] = Preferences::kVersion;
	values.present[Preferences::ETAG_TUTORIALS + 1] = true;
	values.ints[Preferences::ETAG_TUTORIALS + 1] = 1;
	return Preferences::serialize(values);
}

std::string at(int tick, const std::string& what)
{
	return "tick " + std::to_string(tick) + ": " + what + "\n";
}

} // namespace menu_run
