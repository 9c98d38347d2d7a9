/*
 * Serves reads from a window of bytes held in memory, so many small reads share one read of the
 * source. Seek only moves position; fill later loads the window from there.
 */
#include "Game/Scripts/BufferedGameFile.h"

#include <cstring>

// Holds the source by reference, so the source must outlive this object.
BufferedGameFile::BufferedGameFile(FileSystemBase::File& source) : File(nullptr), source(source)
{
	size = source.GetSize();
	if (size < 0)
		size = 0;
	source.Seek(0);
}

bool BufferedGameFile::fill()
{
	source.Seek(position);
	const std::int64_t got = source.Read(window, kWindowBytes);
	windowStart = position;
	windowLength = got > 0 ? got : 0;
	return windowLength > 0;
}

std::int64_t BufferedGameFile::Read(void* buffer, std::int64_t count)
{
	unsigned char* out = static_cast<unsigned char*>(buffer);
	// Most reads are a field inside the window.
	if (count > 0 && position >= windowStart && position + count <= windowStart + windowLength)
	{
		std::memcpy(out, window + (position - windowStart), static_cast<std::size_t>(count));
		position += count;
		return count;
	}
	std::int64_t done = 0;
	while (done < count && position < size)
	{
		// A failed or empty refill ends the loop, so the caller gets a short count.
		if (position < windowStart || position >= windowStart + windowLength)
			if (!fill())
				break;
		std::int64_t n = windowStart + windowLength - position;
		if (n > count - done)
			n = count - done;
		std::memcpy(out + done, window + (position - windowStart), static_cast<std::size_t>(n));
		done += n;
		position += n;
	}
	return done;
}

void BufferedGameFile::Seek(std::int64_t to)
{
	// Clamps to the file: with size 100, -5 becomes 0 and 150 becomes 100.
	position = to < 0 ? 0 : (to > size ? size : to);
}
