/*
 * Loads a file whole and serves it from memory; the base only borrows the block, so the destructor
 * frees it.
 */
#include "IO/DataStream/FileBufferStream.h"

#include "IO/DataStream/FileStream.h"

FileBufferStream::FileBufferStream(const char* path, int mode)
	: mFileBlock(nullptr)
{
	int size = 0;
	mFileBlock = FileStream::LoadWholeFile(path, &size);
	Open(mode, mFileBlock ? size : 0, mFileBlock);
	mHoldsFile = true;
}

FileBufferStream::~FileBufferStream()
{
	Close();
	FileStream::FreeFileBuffer(mFileBlock);
}
