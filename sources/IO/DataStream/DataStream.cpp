/*
 * Builds copying and peeking on the virtual Read, Write, Seek and Tell, so a derived stream need
 * only supply those.
 */
#include "IO/DataStream/DataStream.h"

#include <cstdint>

#include "lumora/os/Printer.h"

int DataStream::Close()
{
	mOpen = false;
	return 0;
}

int DataStream::CopyFrom(DataStream& src, int n)
{
	unsigned char piece[1024];
	int copied = 0;
	while (copied < n)
	{
		int want = n - copied < int(sizeof(piece)) ? n - copied : int(sizeof(piece));
		int got = src.Read(piece, want);
		if (got <= 0)
			break;
		int put = Write(piece, got);
		if (put > 0)
			copied += put;
		// After a short write the source has already moved past bytes that were not stored, so
		// copying on would leave a gap.
		if (put != got)
			break;
	}
	return copied;
}

int DataStream::Peek(void* dst, int n)
{
	int position = Tell();
	int got = Read(dst, n);
	Seek(position, 0);
	return got;
}

bool readExact(DataStream& stream, void* buffer, std::int64_t count)
{
	// Checked before the narrowing to int below.
	if (count < 0 || count > INT32_MAX)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "readExact: refused a count of %lld", (long long)count);
		return false;
	}
	return stream.Read(buffer, int(count)) == int(count);
}
