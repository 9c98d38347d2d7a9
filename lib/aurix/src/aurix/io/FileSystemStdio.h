#ifndef AURIX_IO_FILESYSTEMSTDIO_H
#define AURIX_IO_FILESYSTEMSTDIO_H

#include "aurix/io/FileSystemInterface.h"

namespace aurix
{

//! The process-wide file system of the audio engine. Making it installs the standard stdio file
//! hooks, which the application may then replace (all but write) with its own.
class FileSystemStdio : public FileSystemInterface
{
public:
	FileSystemStdio();
};

//! The process-wide `FileSystemStdio`, made (and the stdio hooks installed) on first use; null only
//! when memory is exhausted.
FileSystemInterface* GetFileSystem();

} // namespace aurix

#endif
