/*
 * Turns a path and mode into an open file object and later takes it apart again. OpenFile puts the
 * newest directory prefix before the path, then tries the loose file and the archive member in the
 * order ArchiveFirst sets, going on to the second when the first fails. A member comes back as a
 * FileLimited over a handle opened for it alone on the archive file.
 */
#include "aurix/io/FileSystemInterface.h"

#include "aurix/io/CZipReader.h"
#include "aurix/io/FileHooks.h"
#include "aurix/io/FileLimited.h"
#include "lumora/os/Printer.h"

namespace aurix
{

FileSystemInterface::~FileSystemInterface()
{
	delete Archive;
}

FileInterface* FileSystemInterface::openMember(const char* fullPath, int mode)
{
	std::int32_t offset = 0, size = 0;
	if (!Archive || !Archive->FindEntry(fullPath, &offset, &size))
		return nullptr;
	const FileHooks& hooks = GetFileHooks();
	if (!hooks.open)
		return nullptr;
	void* handle = hooks.open(Archive->GetPath(), mode);
	if (!handle)
		return nullptr;
	FileInterface* file = new FileLimited(handle, offset, size);
	if (!file && hooks.close)
		hooks.close(handle);
	return file;
}

FileInterface* FileSystemInterface::OpenFile(const char* path, int mode)
{
	if (!path)
		return nullptr;
	// Only the last prefix counts: the stack is not joined. No separator is added either, so
	// "snd/" and "a.wav" give "snd/a.wav".
	AurixString fullPath = Directories.empty() ? AurixString() : Directories.back();
	fullPath += path;

	if (Archive && ArchiveFirst)
		if (FileInterface* member = openMember(fullPath.c_str(), mode))
			return member;

	const FileHooks& hooks = GetFileHooks();
	if (hooks.open)
		if (void* handle = hooks.open(fullPath.c_str(), mode))
		{
			FileInterface* file = new FileInterface(handle);
			if (file)
				return file;
			if (hooks.close)
				hooks.close(handle);
			return nullptr;
		}

	if (Archive && !ArchiveFirst)
		return openMember(fullPath.c_str(), mode);
	return nullptr;
}

int FileSystemInterface::CloseFile(FileInterface* file)
{
	if (!file)
		return -1;
	// The hooks in force now close the handle, so swapping them while files are open would pass a
	// handle to a close function that did not open it.
	const FileHooks& hooks = GetFileHooks();
	if (file->GetHandle() && hooks.close)
		hooks.close(file->GetHandle());
	delete file;
	return 0;
}

int FileSystemInterface::OpenArchive(const char* path, bool ignoreCase, bool ignorePaths, bool archiveFirst)
{
	delete Archive;
	Archive = nullptr;
	ArchiveFirst = false;
	if (!path)
		return -1;
	CZipReader* reader = new CZipReader(path, ignoreCase, ignorePaths);
	if (!reader || !reader->IsOpen())
	{
		lumora::os::Printer::log("aurix: cannot open the sound archive", path, lumora::ELL_WARNING);
		delete reader;
		return -1;
	}
	Archive = reader;
	ArchiveFirst = archiveFirst;
	return 0;
}

int FileSystemInterface::PushDirectory(const char* path)
{
	if (!path)
		return -1;
	Directories.emplace_back(path);
	return 0;
}

void FileSystemInterface::PopDirectory()
{
	if (!Directories.empty())
		Directories.pop_back();
}

} // namespace aurix
