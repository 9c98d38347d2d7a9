// Any bytes as the animation description file "./anim_ingame.cst.desc.gmap", read by the game's own
// reader beside a fixed set file whose entries name descriptions 0 to 40 and -1 to -3.
#include <cstddef>
#include <cstdint>
#include <string>

#include "AnimationTableFuzz.h"
#include "fixtures/AnimationTableWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("anim_ingame.cst.desc.gmap");
	static const std::string sets = [] {
		animation_tables::SSet set;
		for (int id = 0; id < animation_tables::kSetEntries; ++id)
			set.Entries.push_back({id, id % 44 - 3});
		const std::string bytes = animation_tables::setFile({set, set});
		folder.writeOther("AnimationSets.gmap", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
		return bytes;
	}();
	if (size > (1u << 20) || !folder.write(data, size))
		return 0;
	const AnimationManager* manager = AnimationManager::loadInstance(AnimationManager::kDescriptionFile, AnimationManager::kSetFile);
	animation_table_fuzz::walk(*manager, size, sets.size());
	AnimationManager::destroy();
	return 0;
}
