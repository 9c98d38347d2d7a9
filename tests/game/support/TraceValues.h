/*
 * Folds the whole file into one map for a single subject, a later row overwriting the value an
 * earlier one left.
 */
#ifndef KESTRANE_TESTS_GAME_SUPPORT_TRACEVALUES_H
#define KESTRANE_TESTS_GAME_SUPPORT_TRACEVALUES_H

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

//! The last value of each field of a subject in a trace "tick,subject,field,value".
inline std::map<std::string, std::string> lastTraceValues(const std::string& file, const std::string& subject)
{
	std::map<std::string, std::string> out;
	std::ifstream in(file);
	std::string line;
	while (std::getline(in, line))
	{
		std::vector<std::string> cells;
		std::stringstream split(line);
		for (std::string cell; std::getline(split, cell, ',');)
			cells.push_back(cell);
		// A header row has four cells too; it drops out because its second cell is not the subject
		// asked for.
		if (cells.size() == 4 && cells[1] == subject)
			out[cells[2]] = cells[3];
	}
	return out;
}

#endif
