// Any bytes as the body of one tag, handed to its loader inside a movie: the first byte is the
// tag code (codes without a loader are passed over), the second picks the movie's SWF version
// (5 to 10, which changes the clip-event flags), the rest is the body. The movie holds the tag
// in its first frame, then a ShowFrame and End, and is read and run as the movie target does.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "VectaMovieFuzz.h"
#include "fixtures/SwfWriter.h"
#include "vecta/tag_loaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size < 2 || size > (1u << 16))
		return 0;
	vecta::ensure_loaders_registered();
	const int code = data[0];
	if (!vecta::get_tag_loader(code, nullptr))
		return 0;
	SwfWriter w(static_cast<std::uint8_t>(5 + data[1] % 6));
	w.setFrameCount(2);
	w.tag(code, std::vector<std::uint8_t>(data + 2, data + size));
	w.showFrame();
	w.end();
	vecta_fuzz::readAndRun(w.bytes());
	return 0;
}
