/*
 * Reads a file stream through a file handle owned by the cursor, keeping a cached position beside
 * it. Open and Close pick the file system the same way, and the stream must outlive the cursor
 * because both ask it.
 */
#include "aurix/stream/StreamCFileCursor.h"

#include "aurix/io/FileInterface.h"
#include "aurix/io/FileSystemStdio.h"
#include "aurix/stream/StreamCFile.h"

namespace aurix
{

StreamCFileCursor::StreamCFileCursor(StreamCFile* stream) : Stream(stream)
{
	Open();
}

StreamCFileCursor::~StreamCFileCursor()
{
	Close();
}

StreamInterface* StreamCFileCursor::GetStream() const
{
	return Stream;
}

std::int32_t StreamCFileCursor::size() const
{
	return Stream ? Stream->GetSize() : 0;
}

void* StreamCFileCursor::Open()
{
	if (File || !Stream)
		return File;
	// Prefers the file system the stream was measured with.
	FileSystemInterface* fileSystem = Stream->GetFileSystemOf() ? Stream->GetFileSystemOf() : GetFileSystem();
	if (fileSystem)
		File = fileSystem->OpenFile(Stream->GetPath(), 6);
	Position = File ? 0 : -1;
	return File;
}

void StreamCFileCursor::Close()
{
	if (!File)
		return;
	FileSystemInterface* fileSystem = Stream && Stream->GetFileSystemOf() ? Stream->GetFileSystemOf() : GetFileSystem();
	if (fileSystem)
		fileSystem->CloseFile(File);
	File = nullptr;
	Position = -1;
}

std::int32_t StreamCFileCursor::Tell()
{
	if (!File)
		return -1;
	if (Position < 0)
		Position = File->Tell();
	return Position;
}

int StreamCFileCursor::Seek(std::int32_t offset, int whence)
{
	if (!File)
		return -1;
	// Computed in 64 bits so that adding an offset cannot overflow. With size 100, whence 2 and
	// offset 0 give 99, and offset -1 gives 100, the end.
	std::int64_t target = Position;
	if (whence == 0)
		target = offset;
	else if (whence == 1)
		target = Tell() < 0 ? -1 : (std::int64_t)Position + offset;
	else if (whence == 2)
		target = (std::int64_t)size() - 1 - offset;
	// An out-of-range target never reaches the file, yet the cached position is still dropped and
	// Tell asks the file for it next time.
	if (target < 0 || target > size() || File->Seek((int)target, 0) != 0)
	{
		Position = -1;
		return -1;
	}
	Position = (std::int32_t)target;
	return 0;
}

std::int32_t StreamCFileCursor::Read(void* buffer, std::int32_t count)
{
	if (!File || !buffer || count < 1)
		return 0;
	// Fetches an unknown position first, so the bytes read can be added to it.
	Tell();
	const int read = File->Read(buffer, 1, count);
	if (read < 1)
		return 0;
	if (Position >= 0)
		Position += read;
	return read;
}

std::int32_t StreamCFileCursor::ReadPointer(void** out, std::int32_t count)
{
	return out ? Read(*out, count) : 0;
}

bool StreamCFileCursor::IsEnd()
{
	if (!File)
		return true;
	const std::int32_t position = Tell();
	return position < 0 || position >= size();
}

} // namespace aurix
