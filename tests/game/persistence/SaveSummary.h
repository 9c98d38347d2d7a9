#ifndef KESTRANE_TESTS_GAME_PERSISTENCE_SAVESUMMARY_H
#define KESTRANE_TESTS_GAME_PERSISTENCE_SAVESUMMARY_H

#include <string>

#include "fixtures/ShellOutput.h"

//! What read_save.py prints for a save file: the summary line, then one line per field.
inline std::string readSaveListing(const std::string& file)
{
	return shellOutput(std::string("python3 ") + KESTRANE_SOURCE_DIR + "/tests/game/persistence/read_save.py " + file);
}

//! read_save.py's summary line for a save file (the first line of what it prints).
inline std::string readSaveSummary(const std::string& file)
{
	const std::string out = readSaveListing(file);
	return out.substr(0, out.find('\n'));
}

#endif
