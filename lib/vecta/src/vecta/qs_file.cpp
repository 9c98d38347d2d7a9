/*
 * Forwards file operations to callbacks over one opaque handle, with a neutral answer where a
 * callback is null. The path constructor gets its handle from the registered opener, or the
 * built-in one, and has the callbacks installed on itself. Reads drain the ready bytes first, then
 * ask the read callback once for the rest.
 */
#include "vecta/qs_file.h"

#include <cstring>

#include "vecta/flash_read_file.h"
#include "vecta/membuf.h"

namespace vecta
{

qs_file::qs_file(void* data, read_func read, write_func write, seek_func seek, seek_to_end_func seekToEnd,
	tell_func tell, get_eof_func getEof, close_func close)
	: Data(data), Read(read), Write(write), Seek(seek), SeekToEnd(seekToEnd), Tell(tell), GetEof(getEof), Close(close)
{
}

namespace
{
qs_file::opener_func s_opener = nullptr;
} // namespace

void qs_file::register_opener(opener_func opener)
{
	s_opener = opener;
}

qs_file::opener_func qs_file::get_opener()
{
	return s_opener != nullptr ? s_opener : open_flash_file_handle;
}

qs_file::qs_file(const char* path, const char* mode)
	: Error(true)
{
	Opener = get_opener();
	void* handle = Opener(path, mode);
	if (!handle)
		return;
	install_flash_file_callbacks(this, handle);
	Error = false;
}

qs_file::~qs_file()
{
	close();
}

int qs_file::read_bytes(void* dst, int bytes)
{
	if (!dst || bytes <= 0)
		return 0;
	int taken = 0;
	if (ReadCursor < ReadLimit)
	{
		taken = get_ready_bytes() < bytes ? get_ready_bytes() : bytes;
		std::memcpy(dst, ReadCursor, static_cast<std::size_t>(taken));
		ReadCursor += taken;
		if (taken == bytes)
			return taken;
	}
	if (!Read)
		return taken;
	const int got = Read(static_cast<std::uint8_t*>(dst) + taken, bytes - taken, Data);
	// With nothing ready, the callback's answer passes through unchanged, even a negative one.
	// Otherwise the bytes already copied still count: 3 ready of 10 wanted and an answer of -1
	// give 3.
	if (taken == 0)
		return got;
	return got > 0 ? taken + got : taken;
}

int qs_file::write_bytes(const void* src, int bytes)
{
	if (!Write || !src || bytes <= 0)
		return 0;
	return Write(src, bytes, Data);
}

int qs_file::set_position(int position)
{
	return Seek ? Seek(position, Data) : -1;
}

int qs_file::go_to_end()
{
	return SeekToEnd ? SeekToEnd(Data) : -1;
}

int qs_file::get_position() const
{
	return Tell ? Tell(Data) : 0;
}

bool qs_file::get_eof()
{
	return GetEof ? GetEof(Data) : true;
}

int qs_file::close()
{
	int result = 0;
	if (Close)
		result = Close(Data);
	// Clearing the callbacks keeps the destructor, which calls close again, from closing the
	// handle a second time.
	Data = nullptr;
	Read = nullptr;
	Write = nullptr;
	Seek = nullptr;
	SeekToEnd = nullptr;
	Tell = nullptr;
	GetEof = nullptr;
	Close = nullptr;
	ReadCursor = nullptr;
	ReadLimit = nullptr;
	return result;
}

int qs_file::read_fully(membuf* dst, int maxBytes)
{
	if (!dst || !dst->data())
		return 0;
	int remaining = maxBytes < 0 ? dst->size() : maxBytes;
	if (remaining > dst->size())
		remaining = dst->size(); // never beyond the storage the caller sized
	unsigned char* out = static_cast<unsigned char*>(dst->data());
	int done = 0;
	while (remaining > 0 && !get_eof())
	{
		// A short read just goes round again; an answer below 1 must end the loop, since remaining
		// would never shrink.
		const int got = read_bytes(out + done, remaining);
		if (Error || got < 1)
			break;
		done += got;
		remaining -= got;
	}
	return done;
}

} // namespace vecta
