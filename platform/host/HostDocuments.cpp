/*
 * Chooses the folder for the player's files from the options or the environment, and creates
 * missing folders level by level.
 */
#include "host/HostDocuments.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host
{
namespace
{

std::string withSlash(std::string folder)
{
	// An empty name stays empty; a slash added to it would name the root folder.
	if (!folder.empty() && folder.back() != '/')
		folder += '/';
	return folder;
}

bool isFolder(const std::string& path)
{
	struct stat info{};
	return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string DocumentsFolder(const SHostOptions& options)
{
	if (!options.documentsDir.empty())
		return withSlash(options.documentsDir);
	// A relative XDG_DATA_HOME is to be ignored, as the base-directory rules say.
	const char* dataHome = std::getenv("XDG_DATA_HOME");
	if (dataHome != nullptr && dataHome[0] == '/')
		return withSlash(dataHome) + "kestrane/";
	const char* home = std::getenv("HOME");
	if (home != nullptr && home[0] == '/')
		return withSlash(home) + ".local/share/kestrane/";
	return std::string();
}

bool MakeFolders(const std::string& folder)
{
	if (folder.empty())
		return false;
	for (std::size_t at = 1; at <= folder.size(); ++at)
	{
		if (at < folder.size() && folder[at] != '/')
			continue;
		// For "/a/b/" the parts are "/a", "/a/b" and "/a/b/"; starting at 1 skips the empty part
		// before the leading slash.
		const std::string part = folder.substr(0, at);
		if (isFolder(part))
			continue;
		// EEXIST is accepted because another process may make the folder after the check.
		if (mkdir(part.c_str(), 0755) != 0 && !(errno == EEXIST && isFolder(part)))
		{
			std::fprintf(stderr, "host: cannot make the folder %s: %s\n", part.c_str(), std::strerror(errno));
			return false;
		}
	}
	return true;
}

} // namespace host
