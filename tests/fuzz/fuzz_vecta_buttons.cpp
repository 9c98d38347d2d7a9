// Any bytes as a button tag: the first byte picks DefineButton, DefineButton2 or
// DefineButtonSound, the rest is its body, read in a movie beside a sound and a sound-less button
// (see VectaScriptMovies.h) and placed; for four frames each button gets the seven mouse events
// and a key press. Records, condition actions and sounds must stay inside the tag whatever their
// counts and offsets say, and a missing character shows nothing.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "VectaScriptFuzz.h"
#include "VectaScriptMovies.h"
#include "vecta/tag_loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size < 1 || size > (1u << 14))
		return 0;
	vecta::ensure_loaders_registered();
	const int code = vecta_fuzz::buttonTagCodes()[data[0] % 3];
	const SwfWriter w = vecta_fuzz::buttonTagMovie(code, std::vector<std::uint8_t>(data + 1, data + size));
	vecta_fuzz::playScripted(w.bytes(), 4);
	return 0;
}
