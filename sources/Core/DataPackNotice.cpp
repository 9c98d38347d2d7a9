/*
 * Checks whether the game's data can be found from the working directory and logs one warning if
 * not.
 */
#include "Core/DataPackNotice.h"

#include <sys/stat.h>
#include <unistd.h>

#include "lumora/os/Printer.h"

namespace
{

bool isFolder(const std::string& path)
{
	// A path that cannot be examined counts as absent, whatever the reason.
	struct stat info{};
	return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isFile(const std::string& path)
{
	struct stat info{};
	return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

// The third place lies beside the folder, not in it, and there the file itself must exist.
bool DataPackNotice::HasDataPack(const std::string& folder)
{
	return isFolder(folder + "/_packMac") || isFolder(folder + "/_packMacScrambled") ||
		   isFile(folder + "/../_packMacScrambled/file000000.dat");
}

std::string DataPackNotice::Text(const std::string& folder)
{
	return "no data pack in " + folder +
		   " (it holds neither \"_packMac/\" nor \"_packMacScrambled/\"): the game runs without its data; "
		   "--data DIR names the folder that holds the pack";
}

bool DataPackNotice::WarnIfMissing()
{
	char cwd[4096];
	// If the working directory cannot be read, "." stands in for it, so the check still runs on
	// the same place.
	const std::string folder = getcwd(cwd, sizeof(cwd)) ? cwd : ".";
	if (HasDataPack(folder))
		return false;
	lumora::os::Printer::log(Text(folder).c_str(), lumora::ELL_WARNING);
	return true;
}
