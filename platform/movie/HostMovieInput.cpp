/*
 * Opens a movie container from a path or from bytes in memory and opens decoders for its streams.
 * Both ways in close what was open before, prepare a format context and meet in OpenContext, which
 * probes the container and reads its stream information. Bytes reach the library through a custom
 * I/O context whose callbacks read and seek in the caller's buffer, so that buffer has to stay
 * valid while the input is open. Failures put their reason in why.
 */
#include "movie/HostMovieInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <algorithm>
#include <cstring>
#include <mutex>

namespace host
{
namespace
{
// The phone plays the MP4 family only; nothing else is opened, so a file cannot name others.
const char kMovieFormats[] = "mov,mp4,m4a,3gp,3g2,mj2";
constexpr int kMemoryBufferBytes = 32 * 1024;

// A damaged file is named by one line of the player; the libraries' own chatter is kept quiet.
void movieLibrariesQuiet()
{
	static std::once_flag once;
	std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}
} // namespace

struct SHostMovieMemoryReader
{
	static int read(void* opaque, std::uint8_t* into, int size)
	{
		HostMovieInput& d = *static_cast<HostMovieInput*>(opaque);
		// mAt never passes mSize, because both callbacks bound it, so this unsigned subtraction
		// cannot wrap.
		const std::size_t left = d.mSize - d.mAt;
		if (left == 0 || size <= 0)
			return AVERROR_EOF;
		const std::size_t count = std::min<std::size_t>(left, static_cast<std::size_t>(size));
		std::memcpy(into, d.mBytes + d.mAt, count);
		d.mAt += count;
		return static_cast<int>(count);
	}
	static std::int64_t seek(void* opaque, std::int64_t offset, int whence)
	{
		HostMovieInput& d = *static_cast<HostMovieInput*>(opaque);
		// With this flag the library asks for the total size, and the position must not move.
		if ((whence & AVSEEK_SIZE) != 0)
			return static_cast<std::int64_t>(d.mSize);
		std::int64_t base = 0;
		switch (whence & ~AVSEEK_FORCE)
		{
		case SEEK_SET: base = 0; break;
		case SEEK_CUR: base = static_cast<std::int64_t>(d.mAt); break;
		case SEEK_END: base = static_cast<std::int64_t>(d.mSize); break;
		default: return -1;
		}
		// The first two tests bound offset before it is added to base, so the sum cannot overflow.
		// With 100 bytes, SEEK_END and -30 land at 70; landing exactly at 100 is allowed, and the
		// next read reports the end.
		if (offset > static_cast<std::int64_t>(d.mSize) || offset < -base || base + offset > static_cast<std::int64_t>(d.mSize))
			return -1;
		d.mAt = static_cast<std::size_t>(base + offset);
		return base + offset;
	}
};

std::string HostMovieInput::ErrorText(int code)
{
	char text[AV_ERROR_MAX_STRING_SIZE] = {};
	av_strerror(code, text, sizeof(text));
	return text;
}

void HostMovieInput::Close()
{
	// The format context goes first because it still refers to mIo; with the custom I/O flag the
	// library leaves mIo for the code below to free.
	avformat_close_input(&mFormat);
	if (mIo != nullptr)
	{
		// Freed through the context, since the library may have replaced the buffer it was given,
		// and avio_context_free doesn't release it.
		av_freep(&mIo->buffer);
		avio_context_free(&mIo);
	}
}

bool HostMovieInput::Open(const std::string& path, std::string& why)
{
	Close();
	AVFormatContext* context = avformat_alloc_context();
	if (context == nullptr)
	{
		why = "no memory for the movie";
		return false;
	}
	return OpenContext(context, path, why);
}

bool HostMovieInput::OpenBytes(const unsigned char* bytes, std::size_t size, std::string& why)
{
	Close();
	mBytes = bytes;
	// Null bytes count as an empty input, so the first read reports the end without touching the
	// pointer.
	mSize = bytes != nullptr ? size : 0;
	mAt = 0;
	std::uint8_t* buffer = static_cast<std::uint8_t*>(av_malloc(kMemoryBufferBytes));
	mIo = buffer != nullptr ? avio_alloc_context(buffer, kMemoryBufferBytes, 0, this, &SHostMovieMemoryReader::read, nullptr,
								  &SHostMovieMemoryReader::seek)
							: nullptr;
	AVFormatContext* context = mIo != nullptr ? avformat_alloc_context() : nullptr;
	if (context == nullptr)
	{
		// Without an I/O context nothing else owns the buffer. Once mIo exists, Close frees both.
		if (mIo == nullptr)
			av_free(buffer);
		Close();
		why = "no memory for the movie";
		return false;
	}
	context->pb = mIo;
	context->flags |= AVFMT_FLAG_CUSTOM_IO;
	return OpenContext(context, "", why);
}

bool HostMovieInput::OpenContext(AVFormatContext* context, const std::string& name, std::string& why)
{
	movieLibrariesQuiet();
	AVDictionary* options = nullptr;
	av_dict_set(&options, "format_whitelist", kMovieFormats, 0);
	av_dict_set(&options, "protocol_whitelist", "file", 0);
	const int opened = avformat_open_input(&context, name.c_str(), nullptr, &options);
	// The library leaves the options it didn't use in the dictionary, so it is freed whether or
	// not the open succeeded.
	av_dict_free(&options);
	if (opened < 0)
	{
		// The library freed the context.
		Close();
		// mFormat is set only after a successful open, so the Close above has just the I/O context
		// to free.
		why = "not a movie (" + ErrorText(opened) + ")";
		return false;
	}
	mFormat = context;
	const int found = avformat_find_stream_info(mFormat, nullptr);
	if (found < 0)
	{
		Close();
		why = "its streams cannot be read (" + ErrorText(found) + ")";
		return false;
	}
	return true;
}

AVCodecContext* HostMovieInput::OpenDecoder(int stream, const AVCodec* codec, const char* what, std::string& why) const
{
	if (mFormat == nullptr || stream < 0 || stream >= static_cast<int>(mFormat->nb_streams) || codec == nullptr)
	{
		why = std::string("no decoder for its ") + what;
		return nullptr;
	}
	AVCodecContext* context = avcodec_alloc_context3(codec);
	if (context == nullptr || avcodec_parameters_to_context(context, mFormat->streams[stream]->codecpar) < 0)
	{
		avcodec_free_context(&context);
		why = std::string("no memory for the decoder of its ") + what;
		return nullptr;
	}
	// One thread keeps the codec from starting workers of its own.
	context->thread_count = 1;
	const int ready = avcodec_open2(context, codec, nullptr);
	if (ready < 0)
	{
		avcodec_free_context(&context);
		why = std::string("its ") + what + " cannot be decoded (" + ErrorText(ready) + ")";
		return nullptr;
	}
	// The caller owns the context from here and has to free it.
	return context;
}

std::uint32_t HostMovieInput::LengthMs() const
{
	if (mFormat == nullptr || mFormat->duration == AV_NOPTS_VALUE || mFormat->duration <= 0)
		return 0;
	// Duration is in microseconds, so 2,500,000 becomes 2500 ms; longer values are capped at the
	// 32-bit maximum instead of wrapping.
	return static_cast<std::uint32_t>(std::min<std::int64_t>(mFormat->duration / (AV_TIME_BASE / 1000), 0xFFFFFFFFll));
}

} // namespace host
