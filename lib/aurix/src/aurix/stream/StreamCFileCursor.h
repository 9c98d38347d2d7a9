#ifndef AURIX_STREAM_STREAMCFILECURSOR_H
#define AURIX_STREAM_STREAMCFILECURSOR_H

#include "aurix/stream/StreamInterface.h"

namespace aurix
{

class FileInterface;
class StreamCFile;

//! A read position on a file stream, with a file of its own. The position is cached; after a failed
//! seek it is unknown (-1) and fetched from the file on the next read or tell.
class StreamCFileCursor : public StreamCursorInterface
{
public:
	//! Opens the stream's path with mode 6 at once.
	explicit StreamCFileCursor(StreamCFile* stream);
	//! Closes the file through the stream's file system (the process-wide one without a stream).
	~StreamCFileCursor() override;

	StreamCFileCursor(const StreamCFileCursor&) = delete;
	StreamCFileCursor& operator=(const StreamCFileCursor&) = delete;

	void* Open() override;
	void Close() override;
	int Seek(std::int32_t offset, int whence) override;
	//! -1 without a file.
	std::int32_t Tell() override;
	std::int32_t Read(void* buffer, std::int32_t count) override;
	//! Reads into the buffer `*out` points to.
	std::int32_t ReadPointer(void** out, std::int32_t count) override;
	//! True without a file, else when the position has reached the size.
	bool IsEnd() override;
	int SupportsPointer() const override { return 0; }
	StreamInterface* GetStream() const override;

	FileInterface* GetFile() const { return File; }

private:
	std::int32_t size() const;

	StreamCFile* Stream;
	FileInterface* File = nullptr;
	std::int32_t Position = -1; // -1: not known
};

} // namespace aurix

#endif
