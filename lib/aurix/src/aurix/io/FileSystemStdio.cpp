#include "aurix/io/FileSystemStdio.h"

#include "aurix/io/FileHooks.h"

namespace aurix
{

FileSystemStdio::FileSystemStdio()
{
	SetFileHooks(StdioFileHooks());
}

FileSystemInterface* GetFileSystem()
{
	// Made once at start-up, before the engine's thread runs, and kept for the process.
	static FileSystemInterface* fileSystem = new FileSystemStdio();
	return fileSystem;
}

} // namespace aurix
