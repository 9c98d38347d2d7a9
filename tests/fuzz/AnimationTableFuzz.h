// What the two animation table targets share: the loaded manager is walked the way characters use
// it, every set laid over a table and every entry resolved, so an index the readers let through
// shows as an out-of-bounds read under the sanitizers.
#ifndef KESTRANE_FUZZ_ANIMATION_TABLE_FUZZ_H
#define KESTRANE_FUZZ_ANIMATION_TABLE_FUZZ_H

#include <cstddef>
#include <cstdint>

#include "FuzzDataFolder.h"
#include "Game/Animation/AnimationManager.h"

namespace animation_table_fuzz
{

inline void walk(const AnimationManager& manager, std::size_t descriptionBytes, std::size_t setBytes)
{
	const std::int64_t descriptions = manager.getDescriptionCount();
	const std::int64_t sets = manager.getSetCount();
	// A table never holds more records than its file has bytes for.
	if (4 + descriptions * AnimationDescription::kRecordBytes > std::int64_t(descriptionBytes) && descriptions > 0)
		__builtin_trap();
	if (4 + sets * AnimationSet::kRecordBytes > std::int64_t(setBytes) && sets > 0)
		__builtin_trap();
	for (int set = -1; set <= manager.getSetCount() && set < 64; ++set)
	{
		AnimationSet table;
		table.clear();
		manager.applyCharacterSets(table, set);
		manager.applyWeaponSets(table, set, {set + 1, set + 2, set - 1}, set % 3, set % 2);
		const AnimationRequest base{};
		for (int id = -1; id <= AnimationSet::kIdCount; ++id)
		{
			const std::int32_t entry = AnimationManager::getAnimation(table, id);
			if (const AnimationDescription* d = manager.getDescription(entry))
				if (entry < 0 || entry >= descriptions || d->kind != manager.getKind(entry))
					__builtin_trap();
			manager.isSecondaryKind(entry);
			manager.isPrimaryKind(entry);
			AnimationRequest upper;
			upper.descriptionIndex = entry;
			manager.chooseBlendMode(table, base, upper);
		}
	}
}

} // namespace animation_table_fuzz

#endif
