#include "vecta/inflate_wrapper.h"

#include <cstdint>
#include <cstring>

#include <zlib.h>

#include "vecta/log.h"
#include "vecta/qs_file.h"

namespace vecta
{

namespace
{

// The compressed bytes come from the file's ready window when it has one (all of a tag's body
// is there), so zlib takes them in one piece; else one byte at a time, so that nothing after the
// compressed data is read. Either way the file ends just after what zlib consumed.
struct SInput
{
	qs_file* file;
	int limit; // compressed bytes still allowed; < 0 without a limit
	std::uint8_t byte = 0;

	// Points zlib at more input; false when none is left.
	bool feed(z_stream& z)
	{
		if (limit == 0)
			return false;
		if (file->ReadCursor < file->ReadLimit)
		{
			int count = file->get_ready_bytes();
			if (limit > 0 && count > limit)
				count = limit;
			z.next_in = const_cast<Bytef*>(file->ReadCursor);
			z.avail_in = static_cast<uInt>(count);
			return true;
		}
		if (file->read_bytes(&byte, 1) != 1)
			return false;
		z.next_in = &byte;
		z.avail_in = 1;
		return true;
	}
	// Accounts for what zlib took. A byte zlib left stays in place for the next call; the rest
	// of a window is offered again from the file's cursor.
	void consumed(z_stream& z, const Bytef* start)
	{
		const int used = static_cast<int>(z.next_in - start);
		if (limit > 0)
			limit -= used;
		if (start == &byte)
			return;
		file->ReadCursor += used;
		z.avail_in = 0;
	}
};

} // namespace

long long max_inflated_size(int compressedBytes)
{
	return compressedBytes <= 0 ? 0 : static_cast<long long>(compressedBytes) * 1032 + 64;
}

int inflate_wrapper(qs_file* in, void* buffer, int bufferBytes, int inputLimit)
{
	if (!in || !buffer || bufferBytes < 0)
		return 0;
	z_stream z;
	std::memset(&z, 0, sizeof(z));
	int result = inflateInit(&z);
	if (result != Z_OK)
	{
		log_error("error: inflate_wrapper() inflateInit() returned %d\n", result);
		return 0;
	}
	z.next_out = static_cast<Bytef*>(buffer);
	z.avail_out = static_cast<uInt>(bufferBytes);

	SInput input{in, inputLimit};
	for (;;)
	{
		if (z.avail_in == 0 && !input.feed(z))
		{
			log_error("error: inflate_wrapper() the compressed data ends after %d bytes, before the end of its stream\n",
				static_cast<int>(z.total_in));
			break;
		}
		const Bytef* start = z.next_in;
		const uInt roomBefore = z.avail_out;
		result = inflate(&z, Z_SYNC_FLUSH);
		const bool progress = z.next_in != start || z.avail_out != roomBefore;
		input.consumed(z, start);
		if (result == Z_STREAM_END)
			break;
		if (!progress)
		{
			// Input was there and nothing moved: the buffer is full and the stream wants more room.
			log_error("error: inflate_wrapper() the data does not fit its %d bytes\n", bufferBytes);
			break;
		}
		if (result != Z_OK && result != Z_BUF_ERROR)
		{
			log_error("error: inflate_wrapper() inflate() returned %d\n", result);
			break;
		}
	}
	const int produced = bufferBytes - static_cast<int>(z.avail_out);
	result = inflateEnd(&z);
	if (result != Z_OK)
		log_error("error: inflate_wrapper() inflateEnd() return %d\n", result);
	return produced;
}

} // namespace vecta
