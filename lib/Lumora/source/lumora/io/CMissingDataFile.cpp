#include "lumora/io/CMissingDataFile.h"

#include <mutex>
#include <set>
#include <string>

#include "brix/FileStream.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace io
{
namespace
{

std::mutex& reportedMutex()
{
	static std::mutex mutex;
	return mutex;
}

std::set<std::string>& reportedNames()
{
	static std::set<std::string> names;
	return names;
}

// "./Res.array" and "Res.array" are one file to the reader of the line.
const char* shownName(const char* name)
{
	while (name[0] == '.' && name[1] == '/')
		name += 2;
	return name;
}

} // namespace

bool CMissingDataFile::isOnDisk(const char* name)
{
	if (name == nullptr || name[0] == '\0')
		return false;
	brix::FileStream* stream = CBrixFileSystem::open(name, brix::ios::in | brix::ios::rootData, nullptr);
	if (stream == nullptr)
		return false;
	stream->Close();
	delete stream;
	return true;
}

bool CMissingDataFile::report(const char* name, const char* reader, const char* next)
{
	if (name == nullptr || name[0] == '\0')
		return false;
	const std::string shown = shownName(name);
	{
		std::lock_guard<std::mutex> lock(reportedMutex());
		if (reportedNames().count(shown) != 0)
			return true;
	}
	// The reader's open went through every folder; a file found now was there and is damaged,
	// which its reader says in its own words.
	if (isOnDisk(name))
		return false;
	{
		std::lock_guard<std::mutex> lock(reportedMutex());
		if (!reportedNames().insert(shown).second)
			return true;
	}
	std::string line = "missing data file: " + shown + " (" + (reader != nullptr ? reader : "data") + ")";
	if (next != nullptr && next[0] != '\0')
		line += std::string("; ") + next;
	// Said once per run, so it must not be lost to a caller that lets only errors through.
	const ELOG_LEVEL level = os::Printer::getLogLevel();
	if (level > ELL_WARNING)
		os::Printer::setLogLevel(ELL_WARNING);
	os::Printer::log(line.c_str(), ELL_WARNING);
	if (level > ELL_WARNING)
		os::Printer::setLogLevel(level);
	return true;
}

void CMissingDataFile::reset()
{
	std::lock_guard<std::mutex> lock(reportedMutex());
	reportedNames().clear();
}

} // namespace io
} // namespace lumora
