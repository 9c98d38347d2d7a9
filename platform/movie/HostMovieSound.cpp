/*
 * Turns a movie's sound track into interleaved 16-bit samples at one fixed rate, produced as they
 * are asked for. Opening picks the track, opens its decoder and sets up the resampler. Render then
 * copies from mPending up to mAt's limit and, when that runs out, has DecodeMore read packets,
 * decode frames and pass them through Resample. When opening fails, an empty mProblem means the
 * movie has no sound track. A failure goes through GiveUp, which records the reason and ends the
 * track, so Render gives silence from then on.
 */
#include "movie/HostMovieSound.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cstring>

namespace host
{
namespace
{
// Bounds on what a track may claim before anything is allocated for it.
constexpr int kMaxSoundRate = 384000;
constexpr int kMaxSoundChannels = 16;
constexpr int kMaxSamplesPerFrame = 1 << 20;

//! A rate and channel count a sound track may claim before anything is sized from them.
bool SoundShapeFits(int rate, int channels)
{
	return rate > 0 && rate <= kMaxSoundRate && channels > 0 && channels <= kMaxSoundChannels;
}
} // namespace

HostMovieSound::~HostMovieSound() { Close(); }

// Also the reset before each open, and it works on a half-opened track, since the libraries' free
// calls accept null and clear the pointer. mProblem is left alone; the open methods clear it
// themselves.
void HostMovieSound::Close()
{
	swr_free(&mResample);
	av_packet_free(&mPacket);
	av_frame_free(&mFrame);
	avcodec_free_context(&mCodec);
	mInput.Close();
	mTrack = -1;
	mEnded = true;
	mFlushing = false;
	mPending.clear();
	mAt = 0;
}

// The constant false lets callers return it directly. Nothing is freed here; that is left to
// Close.
bool HostMovieSound::GiveUp(const std::string& why)
{
	mProblem = why;
	mEnded = true;
	return false;
}

bool HostMovieSound::Open(const std::string& path)
{
	Close();
	mProblem.clear();
	std::string why;
	if (!mInput.Open(path, why))
		return GiveUp(why);
	return OpenTrack();
}

bool HostMovieSound::OpenBytes(const unsigned char* bytes, std::size_t size)
{
	Close();
	mProblem.clear();
	std::string why;
	if (!mInput.OpenBytes(bytes, size, why))
		return GiveUp(why);
	return OpenTrack();
}

bool HostMovieSound::OpenTrack()
{
	AVFormatContext* format = mInput.Format();
	const AVCodec* codec = nullptr;
	const int track = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
	// No sound track is not a problem: mProblem stays empty, which tells the caller to play the
	// movie silent.
	if (track == AVERROR_STREAM_NOT_FOUND)
		return false;
	if (track < 0 || codec == nullptr)
		return GiveUp("no decoder for its sound");
	mTrack = track;
	const AVCodecParameters* parameters = format->streams[mTrack]->codecpar;
	if (!SoundShapeFits(parameters->sample_rate, parameters->ch_layout.nb_channels))
		return GiveUp("its sound claims " + std::to_string(parameters->sample_rate) + " Hz and " +
					  std::to_string(parameters->ch_layout.nb_channels) + " channels");
	std::string why;
	mCodec = mInput.OpenDecoder(mTrack, codec, "sound", why);
	if (mCodec == nullptr)
		return GiveUp(why);
	mFrame = av_frame_alloc();
	mPacket = av_packet_alloc();
	if (mFrame == nullptr || mPacket == nullptr)
		return GiveUp("no memory for the decoder of its sound");
	// Checked again because opening a decoder can replace the rate and channels the container
	// claimed.
	if (!SoundShapeFits(mCodec->sample_rate, mCodec->ch_layout.nb_channels))
		return GiveUp("its sound's format is malformed");
	AVChannelLayout in{};
	// The track may give a channel count without saying which channels they are. The usual layout
	// for that count is then assumed, such as stereo for two.
	if (mCodec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
		av_channel_layout_default(&in, mCodec->ch_layout.nb_channels);
	else if (av_channel_layout_copy(&in, &mCodec->ch_layout) < 0)
		return GiveUp("no memory for the movie's sound decoder");
	// A mono track is converted as it is and played the same on both sides, at its full level.
	mMono = mCodec->ch_layout.nb_channels == 1;
	AVChannelLayout out{};
	av_channel_layout_default(&out, mMono ? 1 : kChannels);
	const int made = swr_alloc_set_opts2(&mResample, &out, AV_SAMPLE_FMT_S16, kRate, &in, mCodec->sample_fmt, mCodec->sample_rate, 0, nullptr);
	av_channel_layout_uninit(&in);
	av_channel_layout_uninit(&out);
	if (made < 0 || mResample == nullptr || swr_init(mResample) < 0)
		return GiveUp("its sound cannot be converted");
	// Cleared only once everything is set up, so DecodeMore yields nothing from a track that
	// failed on the way.
	mEnded = false;
	return true;
}

// Appends one frame, converted, to mPending; null drains what the resampler still holds. A frame
// of another shape than the decoder's is refused, because the resampler was set up for that shape
// and would misread its data.
bool HostMovieSound::Resample(const AVFrame* frame)
{
	if (frame != nullptr &&
		(frame->nb_samples < 0 || frame->nb_samples > kMaxSamplesPerFrame || frame->sample_rate != mCodec->sample_rate ||
			frame->format != mCodec->sample_fmt || frame->ch_layout.nb_channels != mCodec->ch_layout.nb_channels))
		return GiveUp("a piece of its sound is malformed");
	const int inCount = frame != nullptr ? frame->nb_samples : 0;
	// An upper bound that includes samples held back from earlier frames; the buffer is cut to the
	// real count afterwards.
	const int room = swr_get_out_samples(mResample, inCount);
	if (room < 0)
		return GiveUp("its sound cannot be converted");
	if (room == 0)
		return true;
	const std::size_t start = mPending.size();
	// Sized for both sides even when the track is mono, so three mono samples a b c have the room
	// to spread to a a b b c c.
	mPending.resize(start + static_cast<std::size_t>(room) * kChannels);
	std::uint8_t* into = reinterpret_cast<std::uint8_t*>(mPending.data() + start);
	const int made = swr_convert(mResample, &into, room, frame != nullptr ? const_cast<const std::uint8_t**>(frame->extended_data) : nullptr,
		inCount);
	if (made < 0)
	{
		mPending.resize(start);
		return GiveUp("its sound cannot be converted");
	}
	std::int16_t* samples = mPending.data() + start;
	// Mono samples lie packed at the front: spread from the back so none is overwritten first.
	for (int i = mMono ? made : 0; i-- > 0;)
		samples[2 * i] = samples[2 * i + 1] = samples[i];
	mPending.resize(start + static_cast<std::size_t>(made) * kChannels);
	return true;
}

// Asks the decoder for a frame first and feeds it a packet only when it wants more, until new
// samples wait or the track is over.
bool HostMovieSound::DecodeMore()
{
	if (mCodec == nullptr || mEnded)
		return false;
	AVFormatContext* format = mInput.Format();
	for (;;)
	{
		const int got = avcodec_receive_frame(mCodec, mFrame);
		if (got == 0)
		{
			const bool converted = Resample(mFrame);
			av_frame_unref(mFrame);
			if (!converted)
				return false;
			if (mPending.size() > mAt)
				return true;
			// The resampler kept the whole frame for itself, so another is needed.
			continue;
		}
		// Once flushing, a decoder that still asks for input counts as finished too; otherwise the
		// loop would go round without end.
		if (got == AVERROR_EOF || (got == AVERROR(EAGAIN) && mFlushing))
		{
			// What the resampler still holds ends the track.
			Resample(nullptr);
			mEnded = true;
			return mPending.size() > mAt;
		}
		if (got != AVERROR(EAGAIN))
			return GiveUp("its sound cannot be decoded (" + HostMovieInput::ErrorText(got) + ")");
		const int read = av_read_frame(format, mPacket);
		if (read < 0)
		{
			// The end of the file, or a cut one: what was read plays out.
			avcodec_send_packet(mCodec, nullptr);
			mFlushing = true;
			continue;
		}
		int sent = 0;
		if (mPacket->stream_index == mTrack)
			sent = avcodec_send_packet(mCodec, mPacket);
		// Done for packets of other streams too, since each read hands over a reference that must
		// be released.
		av_packet_unref(mPacket);
		if (sent < 0 && sent != AVERROR(EAGAIN))
			return GiveUp("its sound cannot be decoded (" + HostMovieInput::ErrorText(sent) + ")");
	}
}

// Answers how many frames are real sound and fills the rest of out with silence: with 600 frames
// left, a request for 1000 answers 600 and the last 400 are zero.
int HostMovieSound::Render(std::int16_t* out, int frames)
{
	if (out == nullptr || frames <= 0)
		return 0;
	int done = 0;
	while (done < frames)
	{
		if (mAt >= mPending.size())
		{
			// Emptied before decoding more, so the buffer holds just the latest piece instead of
			// the whole track.
			mPending.clear();
			mAt = 0;
			if (!DecodeMore())
				break;
		}
		// mAt counts single samples while done and take count frames, hence the conversions by
		// kChannels.
		const std::size_t waiting = (mPending.size() - mAt) / kChannels;
		const std::size_t take = std::min<std::size_t>(waiting, static_cast<std::size_t>(frames - done));
		std::memcpy(out + static_cast<std::size_t>(done) * kChannels, mPending.data() + mAt, take * kChannels * sizeof(std::int16_t));
		mAt += take * kChannels;
		done += static_cast<int>(take);
	}
	std::memset(out + static_cast<std::size_t>(done) * kChannels, 0, static_cast<std::size_t>(frames - done) * kChannels * sizeof(std::int16_t));
	return done;
}

} // namespace host
