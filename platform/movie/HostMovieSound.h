#ifndef PLATFORM_MOVIE_HOSTMOVIESOUND_H
#define PLATFORM_MOVIE_HOSTMOVIESOUND_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "movie/HostMovieInput.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace host
{

//! The sound track of a movie file, read through libavformat, decoded through libavcodec and
//! turned by libswresample into 16-bit stereo at 44100 Hz, handed out in order as the movie plays;
//! there is no seeking back. A track that cannot be decoded, at the start or on the way, is given
//! up with why kept in Problem(), and silence follows: the bytes come from outside, and the
//! pictures do not depend on it.
class HostMovieSound
{
public:
	static constexpr int kRate = 44100;
	static constexpr int kChannels = 2;

	HostMovieSound() = default;
	~HostMovieSound();
	HostMovieSound(const HostMovieSound&) = delete;
	HostMovieSound& operator=(const HostMovieSound&) = delete;

	//! Opens the file's sound track; false when the file has none or it cannot be decoded (then
	//! Problem() says why; a file without a track leaves it empty).
	bool Open(const std::string& path);
	//! The same over bytes in memory, which must outlive the sound.
	bool OpenBytes(const unsigned char* bytes, std::size_t size);

	//! Writes the next frames (interleaved stereo, frames * kChannels samples); answers how many
	//! came from the track, the rest being silence.
	int Render(std::int16_t* out, int frames);
	//! Why the track could not be played; empty while it plays or when there is none.
	const std::string& Problem() const { return mProblem; }
	//! The track has no more sound (its end, or given up).
	bool Ended() const { return mEnded && mAt >= mPending.size(); }

private:
	bool OpenTrack();
	bool GiveUp(const std::string& why);
	//! Decodes on until samples wait in mPending; false at the end or when given up.
	bool DecodeMore();
	bool Resample(const AVFrame* frame);
	void Close();

	HostMovieInput mInput;
	AVCodecContext* mCodec = nullptr;
	AVFrame* mFrame = nullptr;
	AVPacket* mPacket = nullptr;
	SwrContext* mResample = nullptr;
	int mTrack = -1;
	bool mEnded = true;
	bool mFlushing = false;
	bool mMono = false;
	std::string mProblem;
	std::vector<std::int16_t> mPending;
	std::size_t mAt = 0;
};

} // namespace host

#endif
