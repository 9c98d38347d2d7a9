#include "movie/HostMovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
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

std::string movieErrorText(int code)
{
	char text[AV_ERROR_MAX_STRING_SIZE] = {};
	av_strerror(code, text, sizeof(text));
	return text;
}
} // namespace

struct SHostMovieMemoryReader
{
	static int read(void* opaque, std::uint8_t* into, int size)
	{
		HostMovieDecoder& d = *static_cast<HostMovieDecoder*>(opaque);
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
		HostMovieDecoder& d = *static_cast<HostMovieDecoder*>(opaque);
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
		if (offset > static_cast<std::int64_t>(d.mSize) || offset < -base || base + offset > static_cast<std::int64_t>(d.mSize))
			return -1;
		d.mAt = static_cast<std::size_t>(base + offset);
		return base + offset;
	}
};

HostMovieDecoder::~HostMovieDecoder() { Close(); }

void HostMovieDecoder::Close()
{
	sws_freeContext(mScale);
	mScale = nullptr;
	av_packet_free(&mPacket);
	av_frame_free(&mFrame);
	avcodec_free_context(&mCodec);
	avformat_close_input(&mFormat);
	if (mIo != nullptr)
	{
		av_freep(&mIo->buffer);
		avio_context_free(&mIo);
	}
	mVideo = -1;
}

bool HostMovieDecoder::Fail(const std::string& why)
{
	mError = why;
	Close();
	return false;
}

bool HostMovieDecoder::Open(const std::string& path)
{
	Close();
	AVFormatContext* context = avformat_alloc_context();
	if (context == nullptr)
		return Fail("no memory for the movie");
	return OpenInput(context, path);
}

bool HostMovieDecoder::OpenBytes(const unsigned char* bytes, std::size_t size)
{
	Close();
	mBytes = bytes;
	mSize = bytes != nullptr ? size : 0;
	mAt = 0;
	std::uint8_t* buffer = static_cast<std::uint8_t*>(av_malloc(kMemoryBufferBytes));
	mIo = buffer != nullptr ? avio_alloc_context(buffer, kMemoryBufferBytes, 0, this, &SHostMovieMemoryReader::read, nullptr,
								  &SHostMovieMemoryReader::seek)
							: nullptr;
	AVFormatContext* context = mIo != nullptr ? avformat_alloc_context() : nullptr;
	if (context == nullptr)
	{
		if (mIo == nullptr)
			av_free(buffer);
		return Fail("no memory for the movie");
	}
	context->pb = mIo;
	context->flags |= AVFMT_FLAG_CUSTOM_IO;
	return OpenInput(context, "");
}

bool HostMovieDecoder::OpenInput(AVFormatContext* context, const std::string& name)
{
	movieLibrariesQuiet();
	mError.clear();
	mEnded = mFlushing = mHavePending = false;
	mRgba.clear();
	mWidth = mHeight = 0;
	mLengthMs = 0;
	AVDictionary* options = nullptr;
	av_dict_set(&options, "format_whitelist", kMovieFormats, 0);
	av_dict_set(&options, "protocol_whitelist", "file", 0);
	const int opened = avformat_open_input(&context, name.c_str(), nullptr, &options);
	av_dict_free(&options);
	if (opened < 0)
		return Fail("not a movie (" + movieErrorText(opened) + ")");
	mFormat = context;
	const int found = avformat_find_stream_info(mFormat, nullptr);
	if (found < 0)
		return Fail("its streams cannot be read (" + movieErrorText(found) + ")");
	if (mFormat->duration != AV_NOPTS_VALUE && mFormat->duration > 0)
		mLengthMs = static_cast<std::uint32_t>(std::min<std::int64_t>(mFormat->duration / (AV_TIME_BASE / 1000), 0xFFFFFFFFll));

	const AVCodec* codec = nullptr;
	mVideo = av_find_best_stream(mFormat, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
	if (mVideo == AVERROR_STREAM_NOT_FOUND)
	{
		// A container without pictures: it still has its length.
		mVideo = -1;
		return true;
	}
	if (mVideo < 0 || codec == nullptr)
		return Fail("no decoder for its pictures");
	const AVCodecParameters* parameters = mFormat->streams[mVideo]->codecpar;
	if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kMaxSide || parameters->height > kMaxSide)
		return Fail("its pictures are " + std::to_string(parameters->width) + "x" + std::to_string(parameters->height));
	mCodec = avcodec_alloc_context3(codec);
	mFrame = av_frame_alloc();
	mPacket = av_packet_alloc();
	if (mCodec == nullptr || mFrame == nullptr || mPacket == nullptr || avcodec_parameters_to_context(mCodec, parameters) < 0)
		return Fail("no memory for the movie's decoder");
	mCodec->thread_count = 1;
	const int ready = avcodec_open2(mCodec, codec, nullptr);
	if (ready < 0)
		return Fail("its pictures cannot be decoded (" + movieErrorText(ready) + ")");
	if (!DecodeNext() || !Convert())
		return Fail(mError.empty() ? "it holds no picture that decodes" : mError);
	return true;
}

bool HostMovieDecoder::DecodeNext()
{
	if (mCodec == nullptr || mEnded)
		return false;
	const AVRational base = mFormat->streams[mVideo]->time_base;
	for (;;)
	{
		const int got = avcodec_receive_frame(mCodec, mFrame);
		if (got == 0)
		{
			const std::int64_t pts = mFrame->best_effort_timestamp != AV_NOPTS_VALUE ? mFrame->best_effort_timestamp : 0;
			const std::int64_t start = mFormat->streams[mVideo]->start_time != AV_NOPTS_VALUE ? mFormat->streams[mVideo]->start_time : 0;
			mPendingMs = av_rescale_q(pts - start, base, AVRational{1, 1000});
			mHavePending = true;
			return true;
		}
		if (got != AVERROR(EAGAIN) || mFlushing)
		{
			mEnded = true;
			return false;
		}
		const int read = av_read_frame(mFormat, mPacket);
		if (read < 0)
		{
			avcodec_send_packet(mCodec, nullptr);
			mFlushing = true;
			continue;
		}
		if (mPacket->stream_index == mVideo)
			avcodec_send_packet(mCodec, mPacket);   // a damaged packet is passed over
		av_packet_unref(mPacket);
	}
}

bool HostMovieDecoder::Convert()
{
	mHavePending = false;
	const int width = mFrame->width;
	const int height = mFrame->height;
	if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || mFrame->format < 0)
	{
		mError = "a picture of the movie is malformed";
		mEnded = true;
		return false;
	}
	mScale = sws_getCachedContext(mScale, width, height, static_cast<AVPixelFormat>(mFrame->format), width, height, AV_PIX_FMT_RGBA,
		SWS_BILINEAR | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
	if (mScale == nullptr)
	{
		mError = "the movie's pictures cannot be converted";
		mEnded = true;
		return false;
	}
	std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
	std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
	int strides[4] = {width * 4, 0, 0, 0};
	if (sws_scale(mScale, mFrame->data, mFrame->linesize, 0, height, planes, strides) != height)
	{
		mError = "a picture of the movie cannot be converted";
		mEnded = true;
		return false;
	}
	mRgba.swap(rgba);
	mWidth = width;
	mHeight = height;
	++mSerial;
	return true;
}

void HostMovieDecoder::DecodeUntil(std::uint32_t ms)
{
	for (;;)
	{
		if (!mHavePending && !DecodeNext())
			return;
		if (mPendingMs > static_cast<std::int64_t>(ms))
			return;
		if (!Convert())
			return;
	}
}

} // namespace host
