// Any bytes read as a SWF movie through the movie definition: the header, the inflater for a
// compressed body and the tag walk with every loader of the table (bitmaps into the recording
// render handler, sounds into a capturing handler, imports back into the same bytes) must stay
// inside the bytes and end, whatever the lengths and counts claim; the control tags it made then
// run forwards and backwards. The same bytes are then read as a companion cache file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "VectaFuzzBytes.h"
#include "VectaMovieFuzz.h"
#include "vecta/movie_def_impl.h"
#include "vecta/qs_file.h"
#include "vecta/smart_ptr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 16))
		return 0;
	vecta_fuzz::readAndRun(std::vector<std::uint8_t>(data, data + size));

	vecta::smart_ptr<vecta::movie_def_impl> def(new (swf::MEMHINT_NONE) vecta::movie_def_impl(nullptr,
		vecta::movie_definition::DO_LOAD_BITMAPS, vecta::movie_definition::DO_NOT_LOAD_FONT_SHAPES));
	SFuzzBytes cache{data, static_cast<int>(size), 0};
	vecta::qs_file* cacheFile = cache.newFile();
	def->input_cached_data(cacheFile);
	delete cacheFile;
	return 0;
}
