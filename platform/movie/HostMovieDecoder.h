#ifndef PLATFORM_MOVIE_HOSTMOVIEDECODER_H
#define PLATFORM_MOVIE_HOSTMOVIEDECODER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "movie/HostMovieInput.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace host
{

//! The pictures of a movie file, read through libavformat and decoded through libavcodec, turned
//! into RGBA rows (top row first) with libswscale. Pictures are decoded in order as the movie's
//! time moves on; there is no seeking back. Anything in the file that cannot be read ends the
//! pictures with the last good one kept, never a crash: the bytes come from outside.
class HostMovieDecoder
{
public:
	//! Sides larger than this are refused.
	static constexpr int kMaxSide = 4096;

	HostMovieDecoder() = default;
	~HostMovieDecoder();
	HostMovieDecoder(const HostMovieDecoder&) = delete;
	HostMovieDecoder& operator=(const HostMovieDecoder&) = delete;

	//! Opens the file and decodes its first picture; false with Error() set when it cannot. A
	//! file that holds no picture track opens (HasPictures() false) when its container is sound.
	bool Open(const std::string& path);
	//! The same over bytes in memory, which must outlive the decoder.
	bool OpenBytes(const unsigned char* bytes, std::size_t size);

	const std::string& Error() const { return mError; }
	bool HasPictures() const { return mVideo >= 0; }
	//! The container's length in ms; 0 when it names none.
	std::uint32_t LengthMs() const { return mLengthMs; }

	//! Decodes on until the picture shown at ms (from the start) is the current one.
	void DecodeUntil(std::uint32_t ms);
	//! The current picture: Width() x Height() RGBA pixels; empty before the first.
	const std::vector<std::uint8_t>& Rgba() const { return mRgba; }
	int Width() const { return mWidth; }
	int Height() const { return mHeight; }
	//! Bumped whenever the current picture changes.
	std::uint32_t PictureSerial() const { return mSerial; }

private:
	bool OpenPictures();
	bool Fail(const std::string& why);
	//! Decodes the next picture into mPending; false at the end or on an error.
	bool DecodeNext();
	bool Convert();
	void Close();

	HostMovieInput mInput;
	AVCodecContext* mCodec = nullptr;
	AVFrame* mFrame = nullptr;
	AVPacket* mPacket = nullptr;
	SwsContext* mScale = nullptr;
	int mVideo = -1;
	bool mEnded = false;
	bool mFlushing = false;
	bool mHavePending = false;
	std::int64_t mPendingMs = 0;
	std::uint32_t mLengthMs = 0;
	std::string mError;
	std::vector<std::uint8_t> mRgba;
	int mWidth = 0;
	int mHeight = 0;
	std::uint32_t mSerial = 0;
};

} // namespace host

#endif
