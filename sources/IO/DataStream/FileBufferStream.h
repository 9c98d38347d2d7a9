#ifndef IO_DATASTREAM_FILEBUFFERSTREAM_H
#define IO_DATASTREAM_FILEBUFFERSTREAM_H

#include "IO/DataStream/BufferStream.h"

//! A BufferStream over a whole file loaded at construction (FileStream::LoadWholeFile). A missing
//! or empty file gives an empty owned stream.
class FileBufferStream : public BufferStream
{
public:
	FileBufferStream(const char* path, int mode);
	//! Closes and frees the loaded block.
	~FileBufferStream() override;

private:
	void* mFileBlock;
};

#endif
