#ifndef PLATFORM_HOST_HOSTOPTIONS_H
#define PLATFORM_HOST_HOSTOPTIONS_H

#include <string>
#include <vector>

#include "host/HostScreen.h"

namespace host
{

//! One picture to take: the screen at the first frame tick at or after tick, written to path as PNG.
struct SHostFrameSave
{
	int tick = 0;
	std::string path;
};

//! How the host runs: window or headless surface, its clock, when to stop, which frames to save,
//! the screen it pretends to be, and whether keys and a touch script feed the application.
struct SHostOptions
{
	bool headless = false;          // no window even when a display exists
	bool virtualClock = false;      // the clock jumps to each next timer instead of waiting for it
	int maxFrames = -1;             // stop after this many frame ticks; -1 runs until quit
	std::vector<SHostFrameSave> saveFrames; // in the order given
	bool debugInput = false;        // the game's debug key bindings act (keys always reach the view)
	std::string touchScript;        // scripted touches, tilts, keys and mouse, one line a tick each
	std::string dataDir;            // stands in for the application bundle's folder
	std::string documentsDir;       // the player's own files; empty: the user's data folder
	std::string devScript;          // the game's developer script, one "tick command args" per line
	std::string devStart;           // the game's developer start ("menu", "play", "new-game"); empty: none
	//! Touch-script lines the game adds before the --touch-script file's own (the developer start's
	//! tap on the splash); empty: none.
	std::string touchScriptPrefix;
	std::string worldTrace;         // the CSV the game writes the world's changes to after each update
	std::string audioWav;           // the audio output pulled on the run's clock and written here at the end
	std::string frameStats;         // the per-frame figures, written here as CSV at the end
	std::string startFolder;        // the working folder the program started in, absolute
	//! "scheme://host[:port]" of the promotion service, its resource and reachability hosts; the
	//! redirect prefix is it + "/redir", the store prefixes it + "/store1/" and "/store2/". Empty:
	//! the promotion contacts nothing.
	std::string promotionBase;
	std::string onlineBase;         // the online hub's service base ("http://127.0.0.1:8080"); empty: no hub
	SHostScreen screen;
};

//! path itself when absolute or empty, else folder + "/" + path.
std::string ResolveAgainst(const std::string& folder, const std::string& path);

//! Takes the host's own options out of argv (--headless, --virtual-clock, --frames N, --save-frame
//! N FILE (any number of times), --debug-input, --touch-script FILE, --data DIR, --documents DIR,
//! --dev-script FILE, --dev-start MODE (the game reads MODE), --world-trace FILE, --audio-wav FILE, --frame-stats FILE, --screen-scale S,
//! --points WxH, --tablet, --promotion-base URL (http or https, a final '/' dropped), --online-base
//! URL (an "http://" or "https://" address with a host, a final '/' dropped)), shifting the
//! rest down and updating argc; the rest are the game's launch options, which start with a single
//! '-'. It notes the working folder as the start folder, and --documents DIR is made absolute
//! against it, since the start-up changes folder (the game opens the two developer files before
//! that). False, with a line on stderr and argv untouched, for a malformed value or an unknown
//! option starting with "--"; options stays as parsed so far.
bool ParseHostOptions(int& argc, char** argv, SHostOptions& options);

} // namespace host

#endif
