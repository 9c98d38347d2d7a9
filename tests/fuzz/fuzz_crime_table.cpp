// Any bytes as "./Mayhem.gmap", loaded by the wanted level from a data folder in a fresh temporary
// folder; then crimes of kinds taken from the input, inside and outside the table, are committed
// between frames, and the level and points must stay inside their ranges.
#include <cstddef>
#include <cstdint>

#include "FuzzDataFolder.h"

#include "Game/AI/WantedLevelManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("Mayhem.gmap");
	// The first star's tutorial page would push a state over no game.
	WantedLevelManager::setTutorialShown(true);
	if (size > (1u << 16) || !folder.write(data, size))
		return 0;

	WantedLevelManager wanted;
	const bool loaded = wanted.load(WantedLevelManager::kFileName);
	const MayhemTable& table = wanted.getCrimeTable();
	// Every kind kept is a whole record of the file: at least its count's four bytes.
	if (loaded != (table.getKindCount() > 0) || (loaded && static_cast<std::size_t>(table.getKindCount()) * 4 + 4 > size))
		__builtin_trap();

	// The last bytes pick crimes; a byte of 0xF0 or more is a frame of that many tens of ms.
	for (std::size_t i = size > 64 ? size - 64 : 0; i < size; ++i)
	{
		if (data[i] >= 0xF0)
			wanted.update((data[i] - 0xF0) * 10000.0);
		else
			wanted.addCrime(static_cast<std::int8_t>(data[i]));
		if (wanted.getLevel() < 0 || wanted.getLevel() > WantedLevelManager::kMaxLevel || wanted.getPoints() < 0 ||
			wanted.getPoints() > WantedLevelManager::kMaxPoints)
			__builtin_trap();
	}
	return 0;
}
