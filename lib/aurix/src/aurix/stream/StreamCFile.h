#ifndef AURIX_STREAM_STREAMCFILE_H
#define AURIX_STREAM_STREAMCFILE_H

#include "aurix/core/AurixAllocator.h"
#include "aurix/stream/StreamInterface.h"

namespace aurix
{

class FileSystemInterface;

//! Sound data in a file, opened by path through the process-wide file system. The size is measured
//! once on construction; a missing or empty file has size 0 and gives no cursor.
class StreamCFile : public StreamInterface
{
public:
	//! Null or empty path: size 0.
	explicit StreamCFile(const char* path);

	//! Opens the path with mode 6, seeks to the end and keeps the position as the size.
	void RefreshSize() override;
	std::int32_t GetSize() const override { return Size; }
	//! A cursor with its own open file at position 0; null when the size is below 1.
	StreamCursorInterface* CreateCursor() override;
	int IsFileStream() const override { return 1; }

	const char* GetPath() const { return Path.c_str(); }
	FileSystemInterface* GetFileSystemOf() const { return FileSystem; }

private:
	std::int32_t Size = 0;
	AurixString Path;
	FileSystemInterface* FileSystem = nullptr;
};

} // namespace aurix

#endif
