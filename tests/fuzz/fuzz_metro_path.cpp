// Any bytes as "./MetroPath.pyarray", read by the metro's file reader from a data folder in a fresh
// temporary folder, then loaded by a metro manager over a level without placed paths: every track
// must be skipped, and nothing read may pass the bytes given.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzDataFolder.h"

#include "Game/World/Metro/MetroManager.h"
#include "Game/World/Metro/MetroPathFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("MetroPath.pyarray");
	if (size > (1u << 16) || !folder.write(data, size))
		return 0;

	std::vector<SMetroPathRecord> tracks;
	const bool whole = MetroPathFile::read(folder.file.c_str(), tracks);
	// Each track took at least 16 bytes, its name and its stations four bytes each.
	std::size_t used = 4;
	for (const SMetroPathRecord& track : tracks)
		used += 16 + track.name.size() + 4 * track.stations.size();
	if (!tracks.empty() && used > size)
		__builtin_trap();
	if (whole && size >= 4)
	{
		const std::int32_t count = static_cast<std::int32_t>(std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 |
															  std::uint32_t(data[2]) << 16 | std::uint32_t(data[3]) << 24);
		if (count != static_cast<std::int32_t>(tracks.size()))
			__builtin_trap();
	}

	MetroManager metro;
	metro.load(folder.file.c_str());
	if (metro.getTrackCount() != 0 || MetroManager::getInstance() != &metro)
		__builtin_trap();
	metro.preStep();
	metro.postStep();
	return 0;
}
