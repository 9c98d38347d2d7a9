// Any bytes as a movie file for the movie player's decoder: opening, decoding every picture to
// the end and the pictures' sizes must hold whatever the bytes. Seeded with the sample pack's logo.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "movie/HostMovieDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	host::HostMovieDecoder decoder;
	if (!decoder.OpenBytes(data, size))
		return 0;
	for (std::uint32_t ms = 0; ms <= 20000; ms += 250)
	{
		decoder.DecodeUntil(ms);
		const std::size_t pixels = static_cast<std::size_t>(decoder.Width()) * static_cast<std::size_t>(decoder.Height());
		if (decoder.Rgba().size() != pixels * 4u || decoder.Width() > host::HostMovieDecoder::kMaxSide ||
			decoder.Height() > host::HostMovieDecoder::kMaxSide)
			std::abort();
		if (decoder.HasPictures() && decoder.Rgba().empty())
			std::abort();
	}
	return 0;
}
