#ifndef TESTS_GAME_SUPPORT_MENURUNFRAMES_H
#define TESTS_GAME_SUPPORT_MENURUNFRAMES_H

#include <array>
#include <string>
#include <vector>

#include "fixtures/GameProgram.h"
#include "fixtures/TempDir.h"
#include "game/support/DesignScreen.h"
#include "game/support/TownView.h"
#include "samplepack/MenuMovieLayout.h"

// The steps the menu runs share: the game's arguments for a scripted run on the sample pack that
// saves frames at given ticks, the run headless or in a window (as ./run.sh starts it), taps at
// the centre of a layout box, and the ink of the light texts in a saved frame's design units.
namespace menu_run
{

//! The frame buffer keeps 5 or 6 bits of a channel.
inline constexpr int kTolerance = 8;
//! The texts' light ink against every fill of the movie and the splash's sky and ground.
inline constexpr int kInkLevel = 200;

std::string frameName(int tick);

//! The game's options for a run on the pack's data on the virtual clock: touches from
//! touchScript, the world trace into trace, `frames` ticks, the frames of `saved` kept.
std::vector<std::string> runArgs(bool headless, int frames, const std::vector<int>& saved,
	const std::string& touchScript = "menus.txt", const std::string& trace = "menus.csv");

//! Whether xvfb-run is there for the window runs.
bool haveXvfb();

//! The game run in folder: headless, or in a window under xvfb-run.
SProgramRun runMenus(const std::vector<std::string>& args, const std::string& folder, bool headless);

//! A finger down at `tick` on the box's centre and lifted `hold` ticks later.
std::string tapOn(int tick, const menu_layout::SRect& box, int hold = 5);
//! A drag from `from` to `to`: a finger down at `tick` one unit short of from (below it for an
//! upward drag), at from by its first move (where the menus' drags take their anchor), then
//! moved in `steps` even steps of `every` ticks to to, held there `hold` ticks and lifted.
std::string dragLines(int tick, design_screen::SPoint from, design_screen::SPoint to, int steps, int every, int hold);

bool inked(const std::array<int, 3>& c);

//! Inked units inside the box, and inked units of the box's rows outside it.
struct SInk
{
	int inside = 0;
	int outside = 0;
};
SInk inkInRows(const town_view::SPicture& p, const design_screen::SFrameTurn& turn, const menu_layout::SRect& box);

//! The inked units of the box, row by row, as one mask.
std::vector<bool> inkMask(const town_view::SPicture& p, const design_screen::SFrameTurn& turn, const menu_layout::SRect& box);
//! Units of the box whose colour differs by more than the tolerance between the two frames.
int changedUnits(const town_view::SPicture& a, const town_view::SPicture& b, const design_screen::SFrameTurn& turn,
	const menu_layout::SRect& box);

//! Reads a run's frame; false (with a fault line added) when it is missing.
bool readFrame(const TempDir& dir, int tick, town_view::SPicture& out, std::string& faults);

//! A file's bytes; empty when it cannot be read.
std::string fileBytes(const std::string& path);
//! A preferences file saying tutorials on, everything else the game's defaults.
std::string tutorialsOnPreferences();
//! One fault line of a run's step: "tick T: what".
std::string at(int tick, const std::string& what);

//! Copies the run's frames of those ticks beside the test programs, named prefix_fTICK.png.
void keepFrames(const TempDir& dir, const std::string& prefix, const std::vector<int>& ticks);

} // namespace menu_run

#endif
