/*
 * Serves a byte range of a larger file as if it were a file of its own. Position is the place
 * inside the window, and reads advance it together with the handle. A seek out of the window moves
 * Position alone, to a value at which Read returns 0.
 */
#include "aurix/io/FileLimited.h"

#include "aurix/io/FileHooks.h"

namespace aurix
{

FileLimited::FileLimited(void* handle, std::int32_t start, std::int32_t size)
	: FileInterface(handle), Start(start < 0 ? 0 : start), Size(size < 0 ? 0 : size)
{
	Limited = true;
	FileInterface::Seek(Start, 0);
}

int FileLimited::Read(void* buffer, int size, int count)
{
	const FileHooks& hooks = GetFileHooks();
	if (!Handle || !buffer || !hooks.read || size < 1 || count < 1 || Position < 0)
		return 0;
	const std::int64_t left = (std::int64_t)Size - Position;
	// With 10 bytes left, size 4 and count 5 ask for 20, so count becomes 10 / 4 = 2.
	if ((std::int64_t)size * count > left)
		count = (int)(left / size);
	if (count < 1)
		return 0;
	const int read = hooks.read(buffer, size, count, Handle);
	if (read > 0)
		Position += size * read;
	return read;
}

int FileLimited::seekHandle(std::int32_t target)
{
	// The override would take this absolute offset as relative to the window.
	const int result = FileInterface::Seek(Start + target, 0);
	if (result == 0)
		Position = target;
	return result;
}

int FileLimited::Seek(int offset, int whence)
{
	std::int64_t target;
	switch (whence)
	{
	case 0:
		target = offset;
		break;
	case 1:
		target = (std::int64_t)Position + offset;
		break;
	case 2:
		if (offset > 0)
		{
			Position = Size;
			return -1;
		}
		target = (std::int64_t)Size + offset;
		break;
	default:
		return -1;
	}
	if (target > Size)
	{
		Position = Size;
		return -1;
	}
	if (target < 0)
	{
		Position = -1;
		return -1;
	}
	return seekHandle((std::int32_t)target);
}

} // namespace aurix
