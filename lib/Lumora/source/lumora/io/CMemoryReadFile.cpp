/*
 * Serves reads from a block of memory, with clones sharing the block but each keeping its own
 * position. The asynchronous calls finish inside the call, through the same read and seek as the
 * blocking ones, so they move the position too.
 */
#include "lumora/io/CMemoryReadFile.h"

#include <cstring>

#include "memory/TrackedAllocator.h"

namespace lumora
{
namespace io
{

namespace
{
void freeOwnedBytes(unsigned char* bytes) { MemFree(bytes, EMK_ARRAY); }
} // namespace

CMemoryReadFile::CMemoryReadFile(void* memory, int size, const char* fileName, bool deleteWhenDone)
	: Buffer(static_cast<const unsigned char*>(memory)), Size(size < 0 ? 0 : size), Pos(0),
	  FileName(fileName ? fileName : "")
{
	// Without ownership Owner stays empty and the caller must keep the block alive longer than
	// this file and its clones.
	if (deleteWhenDone && memory)
		Owner.reset(static_cast<unsigned char*>(memory), freeOwnedBytes);
}

// The unnamed int only sets this constructor apart from the ordinary copy constructor.
CMemoryReadFile::CMemoryReadFile(const CMemoryReadFile& other, int)
	: Buffer(other.Buffer), Owner(other.Owner), Size(other.Size), Pos(other.Pos), FileName(other.FileName)
{
}

int CMemoryReadFile::read(void* buffer, unsigned int size)
{
	if (!buffer)
		return 0;
	// Counted in 64 bits so a large size cannot wrap when added to Pos. With Size 10 and Pos 8, a
	// request for 5 copies 2.
	long long count = size;
	if (Pos + count > Size)
		count = Size - Pos;
	if (count <= 0)
		return 0;
	std::memcpy(buffer, Buffer + Pos, std::size_t(count));
	Pos += int(count);
	return int(count);
}

bool CMemoryReadFile::readAsync(void* buffer, unsigned int size, ReadAsyncCallback callback, void* user)
{
	const int count = read(buffer, size);
	if (callback)
		callback(count, unsigned(count) != size, this, user);
	return true;
}

bool CMemoryReadFile::readAsync(void* buffer, unsigned int size, int offset, ReadAsyncCallback callback, void* user)
{
	if (!seek(offset, false))
		return false;
	return readAsync(buffer, size, callback, user);
}

bool CMemoryReadFile::seek(int offset, bool relative)
{
	const long long target = relative ? (long long)Pos + offset : offset;
	// A target equal to Size is valid; a following read of one or more bytes gives 0, which
	// readAsync reports as an error.
	if (target < 0 || target > Size)
		return false;
	Pos = int(target);
	return true;
}

IReadFile* CMemoryReadFile::clone() const { return new CMemoryReadFile(*this, 0); }

const void* CMemoryReadFile::getAddress(int* pos) const
{
	if (pos)
		*pos = Pos;
	return Buffer;
}

IReadFile* createMemoryReadFile(void* memory, int size, const char* fileName, bool deleteWhenDone)
{
	if (!memory)
		return nullptr;
	return new CMemoryReadFile(memory, size, fileName, deleteWhenDone);
}

} // namespace io
} // namespace lumora
