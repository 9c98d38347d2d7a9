// Any bytes read as a city part's layer record: a record read whole holds texts that end inside
// what was read; one refused holds nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "Game/States/LevelLayerInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 20))
		return 0;
	LevelLayerInfo layer;
	const bool read = layer.readBytes(data, static_cast<int>(size), "fuzz.bin");
	std::size_t total = 0;
	for (const char* text : {layer.objectFile, layer.name2, layer.name3, layer.name4})
		total += text != nullptr ? std::strlen(text) : 0;
	if ((read && total > size) || (!read && (layer.objectFile != nullptr || layer.mask != 0)))
		__builtin_trap();
	return 0;
}
