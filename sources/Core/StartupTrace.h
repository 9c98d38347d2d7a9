#ifndef CORE_STARTUPTRACE_H
#define CORE_STARTUPTRACE_H

#include <string>
#include <vector>

//! The steps of the start-up as they run, in order: kept for tests and, with the launch option
//! "trace", printed on the console as "startup: <step>".
class StartupTrace
{
public:
	static void Record(const std::string& step);
	static const std::vector<std::string>& Steps();
	static void SetPrinting(bool print);
	static void Clear();
};

#endif
