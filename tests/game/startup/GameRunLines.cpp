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

const char* splashTouchScript()
{
	return "1000 began 1 100 100\n1003 ended 1 100 100\n";
}

} // namespace game_run
