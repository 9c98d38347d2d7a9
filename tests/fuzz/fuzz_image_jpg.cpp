// Feeds fuzzed bytes to the jpg loader.
#include "ImageLoaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	return fuzzImageLoader(data, size, "fuzz.jpg", lumora::video::createImageLoaderJPG());
}
