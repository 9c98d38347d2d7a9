#include "Core/AudioFileCallbacks.h"

#include <climits>

#include "Standins/AudioStandin.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/io/IReadFile.h"

lumora::io::IFileSystem* AudioFileCallbacks::sFileSystem = nullptr;

void AudioFileCallbacks::Install(aurix::SFileCallbacks& table, lumora::io::IFileSystem* fileSystem)
{
	sFileSystem = fileSystem;
	table.open = &Open;
	table.read = [](void* buffer, std::size_t size, std::size_t count, void* file) -> std::size_t {
		return Read(buffer, size, count, file);
	};
	table.seek = &Seek;
	table.tell = &Tell;
	table.close = &Close;
	table.write = nullptr;
}

void* AudioFileCallbacks::Open(const char* path, const char* mode)
{
	if (sFileSystem == nullptr || path == nullptr)
		return nullptr;
	return sFileSystem->createAndOpenFile(path);
}

unsigned long AudioFileCallbacks::Read(void* buffer, unsigned long size, unsigned long count, void* file)
{
	if (file == nullptr || buffer == nullptr || size == 0 || count > UINT_MAX / size)
		return 0;
	const int got = static_cast<lumora::io::IReadFile*>(file)->read(buffer, static_cast<unsigned>(size * count));
	// The audio engine counts whole elements, as fread does.
	return got > 0 ? static_cast<unsigned long>(got) / size : 0;
}

int AudioFileCallbacks::Seek(void* file, long offset, int origin)
{
	if (file == nullptr || offset < INT_MIN || offset > INT_MAX)
		return -1;
	lumora::io::IReadFile* f = static_cast<lumora::io::IReadFile*>(file);
	bool ok;
	if (origin == 1)
		ok = f->seek(static_cast<int>(offset), true);
	else if (origin == 2)
		ok = f->seek(f->getSize());
	else
		ok = f->seek(static_cast<int>(offset));
	// 0 on success, as fseek answers.
	return ok ? 0 : -1;
}

long AudioFileCallbacks::Tell(void* file)
{
	return file != nullptr ? static_cast<lumora::io::IReadFile*>(file)->getPos() : -1;
}

int AudioFileCallbacks::Close(void* file)
{
	if (file == nullptr)
		return 0;
	return static_cast<lumora::io::IReadFile*>(file)->drop() ? 1 : 0;
}
