// Any bytes read as the level's city-parts list: every name answered must end inside what was read.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Game/States/LevelLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 20))
		return 0;
	char** names = nullptr;
	const int count = LevelLoader::parseCityParts(data, static_cast<int>(size), "fuzz.array", names);
	std::size_t total = 0;
	for (int i = 0; i < count; ++i)
		total += std::strlen(names[i]);
	LevelLoader::freeCityParts(names, count);
	if (total > size)
		__builtin_trap();
	return 0;
}
