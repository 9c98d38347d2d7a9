/*
 * Routes the audio engine's file access through the engine's file system. Install keeps that file
 * system in one static pointer and fills the hook table; the pointer Open returns is then the
 * handle that Read, Seek, Tell and Close cast back.
 */
#include "Core/AudioFileCallbacks.h"

#include <climits>

#include "aurix/io/FileHooks.h"
#include "aurix/io/FileSystemStdio.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/io/IReadFile.h"

lumora::io::IFileSystem* AudioFileCallbacks::sFileSystem = nullptr;

void AudioFileCallbacks::Install(aurix::FileHooks& table, lumora::io::IFileSystem* fileSystem)
{
	// Grabbing the new file system before dropping the old one keeps it alive when the same one is
	// installed again.
	if (fileSystem != nullptr)
		fileSystem->grab();
	if (sFileSystem != nullptr)
		sFileSystem->drop();
	sFileSystem = fileSystem;
	table.open = &Open;
	table.read = &Read;
	table.seek = &Seek;
	table.tell = &Tell;
	table.close = &Close;
}

void AudioFileCallbacks::InstallIntoEngine(lumora::io::IFileSystem* fileSystem)
{
	aurix::GetFileSystem();
	// Works on a copy of the current table, so a hook Install does not set keeps its value when
	// the table is written back.
	aurix::FileHooks hooks = aurix::GetFileHooks();
	Install(hooks, fileSystem);
	aurix::SetFileHooks(hooks);
}

void* AudioFileCallbacks::Open(const char* path, int)
{
	if (sFileSystem == nullptr || path == nullptr)
		return nullptr;
	return sFileSystem->createAndOpenFile(path);
}

int AudioFileCallbacks::Read(void* buffer, int size, int count, void* file)
{
	// The division test keeps size * count within an int.
	if (file == nullptr || buffer == nullptr || size <= 0 || count <= 0 || count > INT_MAX / size)
		return 0;
	// A trailing partial element is not counted: 10 bytes read at size 4 answer 2.
	const int got = static_cast<lumora::io::IReadFile*>(file)->read(buffer, static_cast<unsigned>(size * count));
	// The audio engine counts whole elements, as fread does.
	return got > 0 ? got / size : 0;
}

int AudioFileCallbacks::Seek(void* file, int offset, int whence)
{
	if (file == nullptr)
		return -1;
	lumora::io::IReadFile* f = static_cast<lumora::io::IReadFile*>(file);
	bool ok;
	if (whence == 1)
		ok = f->seek(offset, true);
	else if (whence == 2)
		ok = f->seek(f->getSize());
	else
		ok = f->seek(offset);
	// 0 on success, as fseek answers.
	return ok ? 0 : -1;
}

int AudioFileCallbacks::Tell(void* file)
{
	return file != nullptr ? static_cast<int>(static_cast<lumora::io::IReadFile*>(file)->getPos()) : -1;
}

int AudioFileCallbacks::Close(void* file)
{
	if (file == nullptr)
		return -1;
	static_cast<lumora::io::IReadFile*>(file)->drop();
	return 0;
}
