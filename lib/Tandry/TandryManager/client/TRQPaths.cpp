#include "TandryManager/client/TRQPaths.h"

#include <cstdint>
#include <cstring>
#include <mutex>

#include "TandryManager/client/KYDebugOut.h"
#include "brix/Clock.h"
#include "brix/Fs.h"

char g_trqResourcePath[kTRQFolderSize] = {};
char g_trqSavePath[kTRQFolderSize] = {};

namespace
{
// The worker may set the folders up while the main thread reads them.
std::mutex FolderLock;

constexpr int kClockWrapMilliseconds = 65536 * 1000;

//! folder = dir followed by '/' (none added when dir already ends in one); empty when too long.
void setFolder(char* folder, const char* dir, const char* what)
{
	folder[0] = '\0';
	if (dir == nullptr || dir[0] == '\0')
		return;
	const std::size_t length = std::strlen(dir);
	const bool slashed = dir[length - 1] == '/';
	if (length + (slashed ? 0 : 1) >= static_cast<std::size_t>(kTRQFolderSize))
	{
		KY_DEBUG_OUT("InitMacPathForTRQ: the %s folder is too long\n", what);
		return;
	}
	std::memcpy(folder, dir, length);
	std::size_t end = length;
	if (!slashed)
		folder[end++] = '/';
	folder[end] = '\0';
}

//! path = folder followed by name; empty (with a log line) when the two do not fit, so a long name
//! never opens a file of another name.
void joinFolder(char* path, const char* folder, const char* name)
{
	path[0] = '\0';
	const std::size_t folderLength = std::strlen(folder);
	const std::size_t nameLength = name ? std::strlen(name) : 0;
	if (folderLength + nameLength >= static_cast<std::size_t>(kTRQPathSize))
	{
		KY_DEBUG_OUT("TRQPaths: the file name is too long for its folder\n");
		return;
	}
	std::memcpy(path, folder, folderLength);
	if (nameLength != 0)
		std::memcpy(path + folderLength, name, nameLength);
	path[folderLength + nameLength] = '\0';
}
} // namespace

void InitMacPathForTRQ()
{
	std::lock_guard<std::mutex> hold(FolderLock);
	const brix::Fs* roots = brix::fs::GetRoots();
	setFolder(g_trqResourcePath, roots ? roots->GetBundleDir() : nullptr, "resource");
	setFolder(g_trqSavePath, roots ? roots->GetHomeDir() : nullptr, "documents");
}

void TRQGetConfigFilePath(char* path, const char* name)
{
	std::lock_guard<std::mutex> hold(FolderLock);
	joinFolder(path, g_trqResourcePath, name);
}

void TRQGetSaveFilePath(char* path, const char* name)
{
	bool empty = false;
	{
		std::lock_guard<std::mutex> hold(FolderLock);
		empty = g_trqSavePath[0] == '\0';
	}
	if (empty)
		InitMacPathForTRQ();
	std::lock_guard<std::mutex> hold(FolderLock);
	joinFolder(path, g_trqSavePath, name);
}

int TRQGetMSTime()
{
	const std::uint64_t microseconds = brix::Clock::Get().GetWallMicroseconds();
	const std::uint64_t seconds = microseconds / 1000000u;
	return static_cast<int>((seconds % 65536u) * 1000u + (microseconds % 1000000u) / 1000u);
}

int KY_API_GET_TIME() { return TRQGetMSTime(); }

int KY_API_ELAPSED(int start)
{
	int elapsed = KY_API_GET_TIME() - start;
	if (elapsed < 0)
		elapsed += kClockWrapMilliseconds;
	return elapsed;
}
