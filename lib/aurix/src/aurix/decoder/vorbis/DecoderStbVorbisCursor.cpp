#include "aurix/decoder/vorbis/DecoderStbVorbisCursor.h"

#include <stdio.h>
#include <sys/types.h>

// The decoder itself is Debian's libstb, linked as built there; only the declarations come in here.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include "aurix/decoder/vorbis/DecoderStbVorbis.h"
#include "aurix/decoder/vorbis/VorbisCommentCheck.h"
#include "aurix/stream/StreamInterface.h"
#include "lumora/os/Printer.h"

namespace aurix
{

namespace
{

// The stdio stream's functions: reads and seeks go to the stream cursor with standard stdio
// meaning (the end is one past the last byte), so the library measures the data exactly.

ssize_t cursorRead(void* cookie, char* buffer, size_t size)
{
	auto* cursor = static_cast<StreamCursorInterface*>(cookie);
	if (!cursor)
		return 0;
	const std::int32_t count = size > INT32_MAX ? INT32_MAX : (std::int32_t)size;
	return cursor->Read(buffer, count);
}

int cursorSeek(void* cookie, off64_t* offset, int whence)
{
	auto* cursor = static_cast<StreamCursorInterface*>(cookie);
	if (!cursor || !offset)
		return -1;
	std::int64_t target = *offset;
	if (whence == SEEK_CUR)
	{
		const std::int32_t position = cursor->Tell();
		if (position < 0)
			return -1;
		target += position;
	}
	else if (whence == SEEK_END)
	{
		StreamInterface* stream = cursor->GetStream();
		if (!stream)
			return -1;
		target += stream->GetSize();
	}
	if (target < 0 || target > INT32_MAX || cursor->Seek((std::int32_t)target, 0) != 0)
		return -1;
	*offset = target;
	return 0;
}

int cursorClose(void*)
{
	return 0; // the stream cursor belongs to the engine
}

//! Sizes of the library's working block: tried from the first, four times larger while it runs out.
constexpr std::size_t kFirstWorkBytes = 256 * 1024;
constexpr std::size_t kMaxWorkBytes = 16 * 1024 * 1024;

} // namespace

DecoderStbVorbisCursor::DecoderStbVorbisCursor(DecoderStbVorbis* decoder, StreamCursorInterface* streamCursor)
	: DecoderCursorInterface(decoder, streamCursor)
{
	if (!streamCursor)
		return;
	cookie_io_functions_t functions = {};
	functions.read = cursorRead;
	functions.seek = cursorSeek;
	functions.close = cursorClose;
	Reader = fopencookie(streamCursor, "rb", functions);
	if (!Reader)
		return;
	if (!vorbisCommentsFit(Reader))
	{
		lumora::os::Printer::log("aurix: Vorbis sound whose comment header does not hold its own lengths is not played",
			lumora::ELL_WARNING);
		return;
	}
	// The library works in a block of ours: its memory goes through the engine's hook, and what a
	// failed open leaves allocated goes back with the block.
	int error = 0;
	for (std::size_t bytes = kFirstWorkBytes; !Handle && bytes <= kMaxWorkBytes; bytes *= 4)
	{
		AurixFreeBuffer(Work);
		Work = static_cast<char*>(AurixAllocBuffer(bytes));
		if (!Work || std::fseek(Reader, 0, SEEK_SET) != 0)
			break;
		stb_vorbis_alloc alloc;
		alloc.alloc_buffer = Work;
		alloc.alloc_buffer_length_in_bytes = (int)bytes;
		Handle = stb_vorbis_open_file(Reader, 0, &error, &alloc);
		if (error != VORBIS_outofmem)
			break;
	}
	if (!Handle)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "aurix: Vorbis sound refused by the decoder (error %d)", error);
		return;
	}
	const stb_vorbis_info info = stb_vorbis_get_info(Handle);
	const unsigned int length = stb_vorbis_stream_length_in_samples(Handle);
	if (info.channels < 1 || info.sample_rate < 1 || length == 0 || length > INT32_MAX)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "aurix: Vorbis sound with %d channels, %u Hz, %u frames is not played",
			info.channels, info.sample_rate, length);
		stb_vorbis_close(Handle);
		Handle = nullptr;
		return;
	}
	stb_vorbis_seek_start(Handle);
	Format.channels = info.channels;
	Format.sampleRate = (std::int32_t)info.sample_rate;
	Format.bitsPerSample = 16;
	Format.totalFrames = (std::int32_t)length;
}

DecoderStbVorbisCursor::~DecoderStbVorbisCursor()
{
	if (Handle)
		stb_vorbis_close(Handle);
	if (Reader)
		std::fclose(Reader);
	AurixFreeBuffer(Work);
}

std::int32_t DecoderStbVorbisCursor::Decode(void* buffer, std::int32_t bytes)
{
	if (!Handle || !buffer || bytes < 2 * Format.channels)
		return 0;
	const int frames = stb_vorbis_get_samples_short_interleaved(Handle, Format.channels, static_cast<short*>(buffer), bytes / 2);
	Delivered += frames;
	if (frames == 0 || Delivered >= Format.totalFrames)
	{
		if (Loop)
			Seek(0);
		else if (frames == 0)
			Delivered = Format.totalFrames; // the data ended early: the sound is over
	}
	return frames * Format.channels * 2;
}

int DecoderStbVorbisCursor::Seek(std::int32_t frame)
{
	if (frame != 0 || !Handle)
		return -1;
	if (!stb_vorbis_seek_start(Handle))
		return -1;
	Delivered = 0;
	return 0;
}

} // namespace aurix
