// Feeds fuzzed bytes to the png loader.
#include "ImageLoaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	return fuzzImageLoader(data, size, "fuzz.png", lumora::video::createImageLoaderPNG());
}
