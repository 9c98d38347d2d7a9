// Any bytes as a movie file whose length the movie stand-in reads from the MP4 movie header. The
// length must match the header's duration over its time scale, saturated to 32 bits.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "movie/HostMoviePlayer.h"

namespace
{

std::uint64_t be(const std::uint8_t* p, int n)
{
	std::uint64_t value = 0;
	for (int i = 0; i < n; ++i)
		value = value << 8 | p[i];
	return value;
}

//! The first "mvhd" box past the first four bytes, read independently; 0 when incomplete.
std::uint32_t expectedLength(const std::uint8_t* bytes, std::size_t size)
{
	for (std::size_t p = 4; p + 4 <= size; ++p)
	{
		if (std::memcmp(bytes + p, "mvhd", 4) != 0)
			continue;
		const std::uint8_t* body = bytes + p + 4;
		const std::size_t left = size - p - 4;
		const bool wide = left >= 1 && body[0] == 1;
		const std::size_t need = wide ? 32 : 20;
		if (left < need)
			return 0;
		const std::uint64_t scale = be(body + (wide ? 20 : 12), 4);
		const std::uint64_t duration = be(body + (wide ? 24 : 16), wide ? 8 : 4);
		if (scale == 0)
			return 0;
		const unsigned __int128 ms = (unsigned __int128)duration * 1000u / scale;
		return ms > 0xFFFFFFFFu ? 0xFFFFFFFFu : std::uint32_t(ms);
	}
	return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	// An exact copy, so a read one past the end shows under the sanitizers.
	std::vector<std::uint8_t> bytes(data, data + size);
	const std::uint32_t length = host::HostMoviePlayer::ReadMp4LengthMs(bytes.data(), bytes.size());
	if (length != expectedLength(bytes.data(), bytes.size()))
		__builtin_trap();
	return 0;
}
