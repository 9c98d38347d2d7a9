// Any bytes as a movie file for the movie player's decoders: opening, decoding every picture to
// the end and the pictures' sizes must hold whatever the bytes, and so must the sound track,
// decoded to its end in pieces. Seeded with the sample pack's logo, which has both.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "movie/HostMovieDecoder.h"
#include "movie/HostMovieSound.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	host::HostMovieSound sound;
	if (sound.OpenBytes(data, size))
	{
		// 40 s of sound at most: a claimed length is not trusted.
		std::vector<std::int16_t> piece(2048 * host::HostMovieSound::kChannels);
		for (int n = 0; n < 40 * 44100 / 2048 && !sound.Ended(); ++n)
		{
			const int got = sound.Render(piece.data(), 2048);
			if (got < 0 || got > 2048)
				std::abort();
		}
	}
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
