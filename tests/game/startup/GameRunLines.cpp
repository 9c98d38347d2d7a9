/*
 * Sorts a finished run's output into lines by how they start. The public readers share one prefix
 * filter and differ in the prefix and in whether it is kept.
 */
#include "game/startup/GameRunLines.h"

#include <sstream>

namespace game_run
{
namespace
{

std::vector<std::string> linesAfter(const std::string& output, const std::string& prefix, bool keepPrefix)
{
	std::vector<std::string> out;
	std::istringstream in(output);
	// A line shorter than the prefix never matches, and an empty prefix matches every line, which
	// allLines relies on.
	for (std::string line; std::getline(in, line);)
		if (line.compare(0, prefix.size(), prefix) == 0)
			out.push_back(keepPrefix ? line : line.substr(prefix.size()));
	return out;
}

} // namespace

std::vector<std::string> traceLines(const std::string& output)
{
	return linesAfter(output, "startup: ", false);
}

std::vector<std::string> allLines(const std::string& text)
{
	return linesAfter(text, "", true);
}

std::vector<std::string> missingDataLines(const std::string& err)
{
	return linesAfter(err, "warning: missing data file: ", true);
}

std::vector<std::string> complaintLines(const std::string& err, const std::vector<std::string>& leftOut)
{
	std::vector<std::string> out;
	// One pass per level puts all warnings ahead of all errors, each group in printed order. The
	// prefix is cut off for the comparison with leftOut and put back afterwards.
	for (const char* level : {"warning: ", "error: "})
		for (const std::string& text : linesAfter(err, level, false))
		{
			bool known = false;
			for (const std::string& start : leftOut)
				known = known || text.compare(0, start.size(), start) == 0;
			if (!known)
				out.push_back(level + text);
		}
	return out;
}

const char* splashTouchScript()
{
	return "1000 began 1 100 100\n1003 ended 1 100 100\n";
}

} // namespace game_run
