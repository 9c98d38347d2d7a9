#ifndef AURIX_IO_FILEHOOKS_H
#define AURIX_IO_FILEHOOKS_H

namespace aurix
{

//! The six process-wide file functions every file of the audio engine goes through. The stdio
//! file system installs the standard ones; the application may replace open, close, read, seek and
//! tell with functions over its own file system, before the engine's thread runs.
struct FileHooks
{
	//! (path, mode index of `FileModeText`) → a handle, or null.
	void* (*open)(const char* path, int mode) = nullptr;
	//! (handle) → 0 on success.
	int (*close)(void* handle) = nullptr;
	//! (buffer, element size, count, handle) → whole elements read.
	int (*read)(void* buffer, int size, int count, void* handle) = nullptr;
	//! (data, element size, count, handle) → elements written.
	int (*write)(const void* data, int size, int count, void* handle) = nullptr;
	//! (handle, offset, whence 0 start / 1 current / 2 end) → 0 on success, non-zero on failure.
	int (*seek)(void* handle, int offset, int whence) = nullptr;
	//! (handle) → the position, or -1.
	int (*tell)(void* handle) = nullptr;
};

//! Number of open modes.
constexpr int kFileModeCount = 12;

//! Mode text of the standard open for a mode index ("r", "w", … "a+b"), or null outside 0..11.
const char* FileModeText(int mode);

//! The installed hooks (all null until the stdio file system is made).
const FileHooks& GetFileHooks();

//! Replaces all six hooks at once.
void SetFileHooks(const FileHooks& hooks);

//! The standard stdio functions, as the stdio file system installs them.
FileHooks StdioFileHooks();

} // namespace aurix

#endif
