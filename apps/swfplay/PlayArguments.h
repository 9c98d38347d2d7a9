#ifndef KESTRANE_APPS_SWFPLAY_PLAYARGUMENTS_H
#define KESTRANE_APPS_SWFPLAY_PLAYARGUMENTS_H

// The command line of swfplay: FILE.swf [--frames N] [--width W --height H] [--save-frame N FILE].

#include <string>

struct SPlayArguments
{
	std::string file;
	int frames = -1; // -1: the root timeline's frame count
	int width = -1;  // -1 (both): the movie's own size
	int height = -1;
	int saveFrame = -1; // -1: no frame is saved
	std::string saveFile;
};

//! The usage line, without a line end.
const char* playUsage();

//! Reads argv[1..argc); false for an unknown option, a missing or non-positive number, a width
//! without a height (or the reverse), no file or two files, a saved frame without its file.
bool parsePlayArguments(int argc, char** argv, SPlayArguments* out);

#endif
