/*
 * Decodes a movie's video track one picture at a time and keeps the latest one as RGBA. Opening
 * goes through the input, picks the track, then decodes and converts the first picture, so a
 * successful open with a track has something to show. After that DecodeUntil alternates
 * DecodeNext, which leaves a decoded frame pending with its time, and Convert, which makes that
 * frame the current picture.
 */
#include "movie/HostMovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace host
{

HostMovieDecoder::~HostMovieDecoder() { Close(); }

void HostMovieDecoder::Close()
{
	// This call takes the pointer by value, so it has to be nulled by hand; the libavcodec free
	// calls below null theirs. That makes Close repeatable.
	sws_freeContext(mScale);
	mScale = nullptr;
	av_packet_free(&mPacket);
	av_frame_free(&mFrame);
	avcodec_free_context(&mCodec);
	mInput.Close();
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
	std::string why;
	return mInput.Open(path, why) ? OpenPictures() : Fail(why);
}

bool HostMovieDecoder::OpenBytes(const unsigned char* bytes, std::size_t size)
{
	Close();
	std::string why;
	return mInput.OpenBytes(bytes, size, why) ? OpenPictures() : Fail(why);
}

bool HostMovieDecoder::OpenPictures()
{
	mError.clear();
	mEnded = mFlushing = mHavePending = false;
	mRgba.clear();
	mWidth = mHeight = 0;
	mLengthMs = mInput.LengthMs();
	AVFormatContext* format = mInput.Format();
	const AVCodec* codec = nullptr;
	mVideo = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
	if (mVideo == AVERROR_STREAM_NOT_FOUND)
	{
		// A container without pictures: it still has its length.
		mVideo = -1;
		// No codec is opened on this path, so DecodeNext answers false at once and DecodeUntil
		// does nothing.
		return true;
	}
	if (mVideo < 0 || codec == nullptr)
		return Fail("no decoder for its pictures");
	const AVCodecParameters* parameters = format->streams[mVideo]->codecpar;
	if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kMaxSide || parameters->height > kMaxSide)
		return Fail("its pictures are " + std::to_string(parameters->width) + "x" + std::to_string(parameters->height));
	std::string why;
	mCodec = mInput.OpenDecoder(mVideo, codec, "pictures", why);
	if (mCodec == nullptr)
		return Fail(why);
	mFrame = av_frame_alloc();
	mPacket = av_packet_alloc();
	if (mFrame == nullptr || mPacket == nullptr)
		return Fail("no memory for the decoder of its pictures");
	if (!DecodeNext() || !Convert())
		return Fail(mError.empty() ? "it holds no picture that decodes" : mError);
	return true;
}

bool HostMovieDecoder::DecodeNext()
{
	if (mCodec == nullptr || mEnded)
		return false;
	AVFormatContext* format = mInput.Format();
	const AVRational base = format->streams[mVideo]->time_base;
	for (;;)
	{
		const int got = avcodec_receive_frame(mCodec, mFrame);
		if (got == 0)
		{
			const std::int64_t pts = mFrame->best_effort_timestamp != AV_NOPTS_VALUE ? mFrame->best_effort_timestamp : 0;
			const std::int64_t start = format->streams[mVideo]->start_time != AV_NOPTS_VALUE ? format->streams[mVideo]->start_time : 0;
			// Counted from the track's own start: with a time base of 1/600, pts 320 and start 20
			// give 300/600 s, which is 500 ms.
			mPendingMs = av_rescale_q(pts - start, base, AVRational{1, 1000});
			mHavePending = true;
			return true;
		}
		// EAGAIN means the codec wants more input. While flushing there is none left to give, so
		// any result but a frame ends the pictures.
		if (got != AVERROR(EAGAIN) || mFlushing)
		{
			mEnded = true;
			return false;
		}
		const int read = av_read_frame(format, mPacket);
		if (read < 0)
		{
			// A null packet puts the codec into draining, which releases the frames it still holds
			// back for reordering.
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
	// Reuses the scaler while size and pixel format stay the same and builds a new one when a
	// frame changes them.
	mScale = sws_getCachedContext(mScale, width, height, static_cast<AVPixelFormat>(mFrame->format), width, height, AV_PIX_FMT_RGBA,
		SWS_BILINEAR | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
	if (mScale == nullptr)
	{
		mError = "the movie's pictures cannot be converted";
		mEnded = true;
		return false;
	}
	// Converted into a fresh buffer and swapped in only on success, so a failure leaves the
	// previous picture whole.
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
		// A pending frame sits in mFrame, which the next decode would overwrite, so it must be
		// converted first. With pictures at 0, 40 and 80 ms, a call for 50 converts the one at 40
		// and leaves 80 pending for a later call.
		if (!mHavePending && !DecodeNext())
			return;
		if (mPendingMs > static_cast<std::int64_t>(ms))
			return;
		if (!Convert())
			return;
	}
}

} // namespace host
