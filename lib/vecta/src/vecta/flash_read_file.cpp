#include "vecta/flash_read_file.h"

#include "lumora/io/CBrixReadFile.h"
#include "vecta/qs_file.h"

namespace vecta
{

namespace
{

using lumora::io::IReadFile;

IReadFile* fileOf(void* data)
{
	return static_cast<IReadFile*>(data);
}

bool atEnd(const IReadFile* file)
{
	return file->getPos() >= file->getSize();
}

int readCallback(void* dst, int bytes, void* data)
{
	if (bytes <= 0)
		return 0;
	const int got = fileOf(data)->read(dst, static_cast<unsigned int>(bytes));
	return got > 0 ? got : 0;
}

int writeCallback(const void*, int, void*)
{
	return 0;
}

// The answers are the file opener's own: -1 when a seek leaves the file at its end, else 0; seeking
// to the end always -1. Places outside the file are refused (-1) before the file moves, whatever a
// kind of read file would do with them. Readers that measure a file read its position afterwards.
int seekCallback(int position, void* data)
{
	IReadFile* file = fileOf(data);
	if (position < 0 || position > file->getSize())
		return -1;
	if (!file->seek(position) || file->getPos() != position)
		return -1;
	return atEnd(file) ? -1 : 0;
}

int seekToEndCallback(void* data)
{
	IReadFile* file = fileOf(data);
	file->seek(file->getSize());
	return -1;
}

int tellCallback(const void* data)
{
	return static_cast<const IReadFile*>(data)->getPos();
}

bool eofCallback(void* data)
{
	return atEnd(fileOf(data));
}

//! -1 when the file was at its end, else 0.
int closeCallback(void* data)
{
	IReadFile* file = fileOf(data);
	const bool wasAtEnd = atEnd(file);
	file->drop();
	return wasAtEnd ? -1 : 0;
}

} // namespace

IReadFile* OpenFlashReadFile(const char* path, const char* mode)
{
	return new lumora::io::CBrixReadFile(path ? path : "");
}

void* open_flash_file_handle(const char* path, const char* mode)
{
	return OpenFlashReadFile(path, mode);
}

void install_flash_file_callbacks(qs_file* file, void* readFile)
{
	if (!file || !readFile)
		return;
	file->Data = readFile;
	file->Read = readCallback;
	file->Write = writeCallback;
	file->Seek = seekCallback;
	file->SeekToEnd = seekToEndCallback;
	file->Tell = tellCallback;
	file->GetEof = eofCallback;
	file->Close = closeCallback;
}

} // namespace vecta
