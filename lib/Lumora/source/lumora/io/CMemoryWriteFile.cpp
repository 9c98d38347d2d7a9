/*
 * Collects written bytes in a growable array, where seeks may overwrite earlier bytes or extend
 * the data.
 */
#include "lumora/io/CMemoryWriteFile.h"

#include <cstring>

namespace lumora
{
namespace io
{

CMemoryWriteFile::CMemoryWriteFile(unsigned int capacity) : Pos(0)
{
	if (capacity)
		Data.reserve(capacity);
}

int CMemoryWriteFile::write(const void* buffer, unsigned int size)
{
	if (!buffer || !size)
		return 0;
	const std::size_t end = std::size_t(Pos) + size;
	// Keeps Pos within int, which getPos returns; a write crossing the limit stores nothing.
	if (end > 0x7FFFFFFFu)
		return 0;
	if (end > Data.size())
	{
		// Writing 10 bytes at 100 with capacity 100 reserves 220, so later small writes rarely
		// reallocate.
		if (end > Data.capacity())
			Data.reserve(2 * end);
		Data.resize(end, 0);
	}
	std::memcpy(Data.data() + Pos, buffer, size);
	Pos = unsigned(end);
	return int(size);
}

bool CMemoryWriteFile::seek(int offset, bool relative)
{
	long long target = relative ? (long long)Pos + offset : offset;
	if (target < 0)
		target = 0;
	if (target >= 0x7FFFFFFF)
		return false;
	Pos = unsigned(target);
	if (Pos > Data.size())
	{
		if (Data.capacity() < Pos)
			Data.reserve(2 * std::size_t(Pos) + 2);
		Data.resize(std::size_t(Pos) + 1, 0);
	}
	return true;
}

} // namespace io
} // namespace lumora
