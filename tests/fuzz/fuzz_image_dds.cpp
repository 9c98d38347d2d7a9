// Feeds fuzzed bytes to the dds loader.
#include "ImageLoaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	return fuzzImageLoader(data, size, "fuzz.dds", lumora::video::createImageLoaderDDS());
}
