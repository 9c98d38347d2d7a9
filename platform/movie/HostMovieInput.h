#ifndef PLATFORM_MOVIE_HOSTMOVIEINPUT_H
#define PLATFORM_MOVIE_HOSTMOVIEINPUT_H

#include <cstddef>
#include <cstdint>
#include <string>

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVIOContext;

namespace host
{

//! A movie file opened through libavformat, from a path or from bytes in memory, with its streams
//! looked at. Only the MP4 family and plain files are allowed, so a file cannot name other
//! formats or addresses. The pictures and the sound each read the file through their own input.
class HostMovieInput
{
public:
	HostMovieInput() = default;
	~HostMovieInput() { Close(); }
	HostMovieInput(const HostMovieInput&) = delete;
	HostMovieInput& operator=(const HostMovieInput&) = delete;

	//! False with why set when the file is not a movie or its streams cannot be read.
	bool Open(const std::string& path, std::string& why);
	//! The same over bytes in memory, which must outlive the input.
	bool OpenBytes(const unsigned char* bytes, std::size_t size, std::string& why);
	void Close();

	//! Null while closed.
	AVFormatContext* Format() const { return mFormat; }
	//! The container's length in ms; 0 when it names none.
	std::uint32_t LengthMs() const;

	//! A decoder opened for the stream (one thread, so decoding is the same on every run); null
	//! with why set when it cannot be made. `what` names the stream in why ("pictures", "sound").
	AVCodecContext* OpenDecoder(int stream, const AVCodec* codec, const char* what, std::string& why) const;

	//! The libraries' text for an error code.
	static std::string ErrorText(int code);

private:
	bool OpenContext(AVFormatContext* context, const std::string& name, std::string& why);

	AVFormatContext* mFormat = nullptr;
	AVIOContext* mIo = nullptr;
	// For bytes in memory.
	const unsigned char* mBytes = nullptr;
	std::size_t mSize = 0;
	std::size_t mAt = 0;
	friend struct SHostMovieMemoryReader;
};

} // namespace host

#endif
