#ifndef PLATFORM_HOST_HOSTOPTIONS_H
#define PLATFORM_HOST_HOSTOPTIONS_H

#include <string>

#include "host/HostScreen.h"

namespace host
{

//! How the host runs: window or headless surface, when to stop, which frame to save, the screen it
//! pretends to be, and whether keys and a touch script feed the application.
struct SHostOptions
{
	bool headless = false;          // no window even when a display exists
	int maxFrames = -1;             // stop after this many frame ticks; -1 runs until quit
	int saveFrame = -1;             // frame tick whose presented image is saved, -1 none
	std::string saveFramePath;      // PNG written for saveFrame
	bool debugInput = false;        // keyboard events reach the view
	std::string touchScript;        // scripted touches, one "tick phase id x y" per line
	std::string dataDir;            // stands in for the application bundle's folder
	SHostScreen screen;
};

//! Takes the host's own options out of argv (--headless, --frames N, --save-frame N FILE,
//! --debug-input, --touch-script FILE, --data DIR, --screen-scale S, --points WxH, --tablet),
//! shifting the rest down and updating argc. False, with a line on stderr, for a malformed option;
//! options stays as parsed so far.
bool ParseHostOptions(int& argc, char** argv, SHostOptions& options);

} // namespace host

#endif
