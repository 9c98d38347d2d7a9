#ifndef AURIX_IO_FILESYSTEMINTERFACE_H
#define AURIX_IO_FILESYSTEMINTERFACE_H

#include "aurix/core/AurixAllocator.h"
#include "aurix/core/AurixObject.h"

namespace aurix
{

class CZipReader;
class FileInterface;

//! Opens the audio engine's files by path and mode index through the file hooks: below the most
//! recent directory prefix, and from a stored member of the attached zip archive, tried before or
//! after the loose file as the archive-first flag says.
class FileSystemInterface : public AurixObject
{
public:
	FileSystemInterface() = default;
	//! Deletes the archive and the directory stack.
	virtual ~FileSystemInterface();

	FileSystemInterface(const FileSystemInterface&) = delete;
	FileSystemInterface& operator=(const FileSystemInterface&) = delete;

	//! A file, a window on an archive member, or null when neither opens.
	virtual FileInterface* OpenFile(const char* path, int mode);
	//! Closes the handle and destroys the file; 0, or -1 for null.
	virtual int CloseFile(FileInterface* file);
	//! Attaches a new zip reader in place of the old one; 0, or -1 (no archive) when it cannot open.
	virtual int OpenArchive(const char* path, bool ignoreCase, bool ignorePaths, bool archiveFirst);
	//! Appends a directory prefix; 0, or -1 for null.
	virtual int PushDirectory(const char* path);
	//! Drops the most recent prefix; nothing on an empty stack.
	virtual void PopDirectory();

	CZipReader* GetArchive() const { return Archive; }
	bool IsArchiveFirst() const { return ArchiveFirst; }
	//! Number of prefixes on the directory stack.
	int GetDirectoryDepth() const { return (int)Directories.size(); }

private:
	FileInterface* openMember(const char* fullPath, int mode);

	bool ArchiveFirst = false;
	CZipReader* Archive = nullptr;
	AurixVector<AurixString> Directories; // most recent last
};

} // namespace aurix

#endif
