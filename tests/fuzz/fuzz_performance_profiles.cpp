// Any bytes as the profiles file "./PhonePerformanceProfiles.gmap", read by the game's own loader
// from a data folder in a fresh temporary folder. The first byte picks the profile index the
// selector would have chosen; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "FuzzDataFolder.h"

#include "Game/Performance/PerformanceProfiles.h"

namespace
{

const char* const kProfilesFile = "./PhonePerformanceProfiles.gmap";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("PhonePerformanceProfiles.gmap");
	if (size < 1 || size > (1u << 20) || !folder.write(data + 1, size - 1))
		return 0;

	ResetPerformanceProfiles();
	// Small indexes either side of zero, and one as large as a selector file of some kilobytes
	// could choose (the loader walks the profiles before it one by one).
	gPerformanceProfileIndex = data[0] == 0x80 ? 1 << 12 : std::int8_t(data[0]);
	const PerformanceProfile before = gPerformanceProfile;
	const bool loaded = LoadPerformanceProfile(kProfilesFile);
	if (!loaded && std::memcmp(&before, &gPerformanceProfile, sizeof(before)) != 0)
		__builtin_trap();
	// The broad phase is always a power of two with its mask.
	const std::int32_t pairs = gBroadPhaseMaxPairs;
	if (pairs <= 0 || (pairs & (pairs - 1)) != 0 || gBroadPhasePairMask != pairs - 1 ||
	    gBroadPhasePairCapacity != pairs)
		__builtin_trap();
	ResetPerformanceProfiles();
	return 0;
}
