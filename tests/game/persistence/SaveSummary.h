#ifndef KESTRANE_TESTS_GAME_PERSISTENCE_SAVESUMMARY_H
#define KESTRANE_TESTS_GAME_PERSISTENCE_SAVESUMMARY_H

#include <sstream>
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

//! read_save.py's fields of a save, without its file name and the player's position: what a run
//! that continues the save starts from, when it puts the player where it wants him.
inline std::string readSaveFieldsButPosition(const std::string& file)
{
	std::istringstream lines(readSaveListing(file));
	std::string kept, line;
	while (std::getline(lines, line))
	{
		const std::size_t bytes = line.find("\"bytes\"");
		if (line.rfind("{\"file\"", 0) == 0 && bytes != std::string::npos)
			line = line.substr(bytes);
		if (line.find("\"PPOS\"") == std::string::npos)
			kept += line + "\n";
	}
	return kept;
}

//! "" when the save at `left` holds the fields of the save at `expected` (their positions aside),
//! else what differs: a test that continues `expected` then starts where the run that left `left`
//! ended.
inline std::string saveFieldsDiffer(const std::string& left, const std::string& expected)
{
	const std::string want = readSaveFieldsButPosition(expected);
	if (want.find("\"ENDX\"") == std::string::npos)
		return "read_save.py read nothing of " + expected + ": " + want;
	const std::string got = readSaveFieldsButPosition(left);
	return got == want ? "" : "left:\n" + got + "expected:\n" + want;
}

#endif
