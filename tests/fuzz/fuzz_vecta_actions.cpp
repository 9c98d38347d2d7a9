// Any bytes as ActionScript byte code: run as a frame script and as the body of a function that
// the next frame and a button's release call, in a movie with a clip and a button (see
// VectaScriptMovies.h), for three frames under a short action budget. Whatever the lengths,
// offsets, pushes, registers and calls claim, the interpreter must stay inside its buffer, end
// each run and free what the script made.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "VectaScriptFuzz.h"
#include "VectaScriptMovies.h"
#include "vecta/tag_loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 14))
		return 0;
	vecta::ensure_loaders_registered();
	const SwfWriter w = vecta_fuzz::actionsAroundBody(std::vector<std::uint8_t>(data, data + size));
	vecta_fuzz::playScripted(w.bytes(), 4);
	return 0;
}
