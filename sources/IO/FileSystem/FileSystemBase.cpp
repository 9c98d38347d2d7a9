/*
 * Serves game files to the loaders through engine read files. Open wraps a new engine file in a
 * File that holds its one reference, reads and seeks pass through to it, and Close deletes the
 * File, which drops the reference. Without an engine file, sizes, positions and reads answer 0.
 */
#include "IO/FileSystem/FileSystemBase.h"


#include "lumora/io/CBrixReadFile.h"

FileSystemBase* FileSystemBase::sInstance = nullptr;

FileSystemBase::File::File(lumora::io::CBrixReadFile* engineFile)
	: mEngineFile(engineFile)
{
}

FileSystemBase::File::~File()
{
	if (mEngineFile)
		mEngineFile->drop();
}

std::int64_t FileSystemBase::File::GetSize()
{
	return mEngineFile ? std::int64_t(mEngineFile->getSize()) : 0;
}

std::int64_t FileSystemBase::File::Read(void* buffer, std::int64_t count)
{
	if (!mEngineFile || !buffer || count <= 0)
		return 0;
	return std::int64_t(mEngineFile->read(buffer, std::uint32_t(count)));
}

void FileSystemBase::File::Seek(std::int64_t position)
{
	if (mEngineFile)
		mEngineFile->seek(int(std::uint32_t(position)), false);
}

std::int64_t FileSystemBase::File::Tell()
{
	return mEngineFile ? std::int64_t(mEngineFile->getPos()) : 0;
}

bool FileSystemBase::File::IsOpen() const
{
	return mEngineFile && mEngineFile->isOpen();
}

FileSystemBase::FileSystemBase()
{
	sInstance = this;
}

FileSystemBase::~FileSystemBase()
{
	// Destroying an older instance leaves a newer one registered.
	if (sInstance == this)
		sInstance = nullptr;
}

int FileSystemBase::Close(File*& file)
{
	// Deleting null does nothing, so closing the same reference twice is allowed: the first call
	// left it null.
	delete file;
	file = nullptr;
	return 0;
}

FileSystemBase::File* FileSystemBase::Open(const char* name)
{
	File* file = new File(new lumora::io::CBrixReadFile(name ? name : ""));
	// Whether it opened is the loader's business: its first exact read fails on a missing file.
	file->IsOpen();
	return file;
}

bool readExact(FileSystemBase::File& file, void* buffer, std::int64_t count)
{
	if (count < 0)
		return false;
	// A short read is a failure, though the bytes that came stay in buffer. A count of 0 succeeds,
	// because Read answers 0 for it.
	return file.Read(buffer, count) == count;
}
