// Any bytes as "./Factions.array", read by the game's factions manager from a data folder in a fresh
// temporary folder; then relations are asked, set and lowered for faction numbers taken from the
// input, inside and outside the table.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzDataFolder.h"

#include "Game/Characters/FactionsManager.h"

namespace
{
constexpr int kCount = FactionsManager::kFactionCount;

//! The table a load leaves: 100 on the diagonal, symmetric, whole steps.
bool wellFormed(const FactionsManager& factions, bool loaded)
{
	for (int a = 0; a < kCount; ++a)
		for (int b = 0; b < kCount; ++b)
		{
			const std::int32_t v = factions.getStoredRelation(a, b);
			if (a == b ? v != FactionsManager::kStep : (v != factions.getStoredRelation(b, a) || v % FactionsManager::kStep != 0))
				return false;
			if (!loaded && a != b && v != 0)
				return false;
		}
	return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("Factions.array");
	if (size > (1u << 16) || !folder.write(data, size))
		return 0;

	FactionsManager& factions = *FactionsManager::getInstance();
	const bool loaded = factions.load(FactionsManager::kFileName);
	if (loaded != (size >= 4 + 4 * kCount * kCount) || !wellFormed(factions, loaded))
		__builtin_trap();

	// The bytes past the table pick the pairs; numbers past 10 must be refused.
	for (std::size_t i = 4 + 4 * kCount * kCount; i + 3 <= size && i < 4096; i += 3)
	{
		const int a = static_cast<std::int8_t>(data[i]);
		const int b = static_cast<std::int8_t>(data[i + 1]);
		const bool inside = a >= 0 && a < kCount && b >= 0 && b < kCount;
		const std::int32_t before = inside ? factions.getStoredRelation(a, b) : 0;
		switch (data[i + 2] % 3)
		{
		case 0:
			factions.setRelation(a, b, static_cast<std::int8_t>(data[i + 2]));
			break;
		case 1:
			factions.decreaseRelation(a, b);
			// One step down, but never below -100 (a deeper enmity comes back up to -100).
			if (inside && a != b &&
				(factions.getStoredRelation(a, b) != (before - 100 < -100 ? -100 : before - 100) ||
				 factions.getStoredRelation(b, a) != factions.getStoredRelation(a, b)))
				__builtin_trap();
			break;
		default:
			if (factions.areAllies(a, b) && factions.areEnemies(a, b))
				__builtin_trap();
			break;
		}
		if (!inside && (factions.getRelation(a, b) != 0 || factions.areAllies(a, b) || factions.areEnemies(a, b)))
			__builtin_trap();
	}
	return 0;
}
