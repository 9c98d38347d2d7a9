/*
 * Reads a memory stream by moving a byte position over its block, either copying bytes out or
 * handing out pointers. Both ways take their length from available, which keeps them inside the
 * block.
 */
#include "aurix/stream/StreamMemoryBufferCursor.h"

#include <cstring>

#include "aurix/stream/StreamMemoryBuffer.h"

namespace aurix
{

StreamInterface* StreamMemoryBufferCursor::GetStream() const
{
	return Stream;
}

int StreamMemoryBufferCursor::Seek(std::int32_t offset, int whence)
{
	const std::int64_t size = Stream ? Stream->GetSize() : 0;
	std::int64_t target = Position;
	if (whence == 0)
		target = offset;
	else if (whence == 1)
		target = (std::int64_t)Position + offset;
	else if (whence == 2)
		target = size - 1 - offset;
	// The end itself is a valid target, and a refused seek leaves the position as it was.
	if (target < 0 || target > size)
		return -1;
	Position = (std::int32_t)target;
	return 0;
}

std::int32_t StreamMemoryBufferCursor::available(std::int32_t count) const
{
	if (!Stream || !Stream->GetData() || count < 1)
		return 0;
	// At position 7 of 10 bytes, a count of 5 gives 3 and a count of 2 gives 2.
	const std::int32_t left = Stream->GetSize() - Position;
	return left < count ? (left > 0 ? left : 0) : count;
}

std::int32_t StreamMemoryBufferCursor::Read(void* buffer, std::int32_t count)
{
	if (!buffer)
		return 0;
	const std::int32_t n = available(count);
	if (n > 0)
	{
		std::memcpy(buffer, Stream->GetData() + Position, (std::size_t)n);
		Position += n;
	}
	return n;
}

std::int32_t StreamMemoryBufferCursor::ReadPointer(void** out, std::int32_t count)
{
	if (!out)
		return 0;
	const std::int32_t n = available(count);
	// At the end the caller's pointer is left unchanged, so the returned count must be checked
	// before using it.
	if (n < 1)
		return 0;
	*out = const_cast<std::uint8_t*>(Stream->GetData() + Position);
	Position += n;
	return n;
}

bool StreamMemoryBufferCursor::IsEnd()
{
	return Stream ? Position == Stream->GetSize() : Position == 0;
}

} // namespace aurix
