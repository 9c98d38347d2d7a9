/*
 * Keeps one process-wide table of file functions and supplies a set built on C stdio. Callers
 * fetch the table by reference through GetFileHooks, so a later SetFileHooks changes what they
 * reach next. The table has no lock, so it has to be installed before other threads use it.
 */
#include "aurix/io/FileHooks.h"

#include <cstdio>

namespace aurix
{

namespace
{

// Indexed by the open mode, so the order is part of the interface: mode 6 opens as "rb".
const char* const kModeTexts[kFileModeCount] = {"r", "w", "a", "r+", "w+", "a+", "rb", "wb", "ab", "r+b", "w+b", "a+b"};

FileHooks g_hooks;

void* stdioOpen(const char* path, int mode)
{
	const char* text = FileModeText(mode);
	if (!path || !text)
		return nullptr;
	return std::fopen(path, text);
}

int stdioClose(void* handle)
{
	return handle ? std::fclose(static_cast<std::FILE*>(handle)) : -1;
}

int stdioRead(void* buffer, int size, int count, void* handle)
{
	// size and count are signed here; a negative one would turn into a huge size_t in the cast
	// below.
	if (!buffer || !handle || size < 1 || count < 1)
		return 0;
	return (int)std::fread(buffer, (size_t)size, (size_t)count, static_cast<std::FILE*>(handle));
}

int stdioWrite(const void* data, int size, int count, void* handle)
{
	if (!data || !handle || size < 1 || count < 1)
		return 0;
	return (int)std::fwrite(data, (size_t)size, (size_t)count, static_cast<std::FILE*>(handle));
}

int stdioSeek(void* handle, int offset, int whence)
{
	if (!handle)
		return -1;
	const int origin = whence == 2 ? SEEK_END : whence == 1 ? SEEK_CUR : SEEK_SET;
	return std::fseek(static_cast<std::FILE*>(handle), offset, origin);
}

int stdioTell(void* handle)
{
	return handle ? (int)std::ftell(static_cast<std::FILE*>(handle)) : -1;
}

} // namespace

const char* FileModeText(int mode)
{
	return mode >= 0 && mode < kFileModeCount ? kModeTexts[mode] : nullptr;
}

const FileHooks& GetFileHooks()
{
	return g_hooks;
}

void SetFileHooks(const FileHooks& hooks)
{
	g_hooks = hooks;
}

FileHooks StdioFileHooks()
{
	FileHooks hooks;
	hooks.open = stdioOpen;
	hooks.close = stdioClose;
	hooks.read = stdioRead;
	hooks.write = stdioWrite;
	hooks.seek = stdioSeek;
	hooks.tell = stdioTell;
	return hooks;
}

} // namespace aurix
