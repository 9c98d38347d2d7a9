// Any bytes as the selector file "./PhonePerformanceSelector.array", read by the game's own selector
// from a data folder in a fresh temporary folder, for both GPU keys and for no key.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "FuzzDataFolder.h"

#include "Game/Performance/PerformanceProfiles.h"

namespace
{

const char* const kSelectorFile = "./PhonePerformanceSelector.array";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("PhonePerformanceSelector.array");
	if (size > (1u << 20) || !folder.write(data, size))
		return 0;

	const char* keys[] = {ProfileKeyForRenderer("PowerVR MBX"), ProfileKeyForRenderer(nullptr), nullptr};
	for (const char* key : keys)
	{
		SelectPerformanceProfile(key, kSelectorFile);
		// A chosen profile lies inside the file: each needs at least its 4-byte key count.
		const std::int64_t index = gPerformanceProfileIndex;
		if (index < 0 || (index > 0 && 4 + index * 4 > std::int64_t(size)))
			__builtin_trap();
		if (key == nullptr && index != 0)
			__builtin_trap();
	}
	ResetPerformanceProfiles();
	return 0;
}
