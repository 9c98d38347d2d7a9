// Any bytes as the animation set file "./AnimationSets.gmap", read by the game's own reader beside a
// fixed description file of five records, one of each kind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "AnimationTableFuzz.h"
#include "fixtures/AnimationTableWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("AnimationSets.gmap");
	static const std::string descriptions = [] {
		std::vector<animation_tables::SDescription> records;
		for (int kind = 1; kind <= 5; ++kind)
			records.push_back({kind, 0, kind % 2 == 0, kind + 5, kind - 2, kind});
		const std::string bytes = animation_tables::descriptionFile(records);
		folder.writeOther("anim_ingame.cst.desc.gmap", reinterpret_cast<const std::uint8_t*>(bytes.data()),
						  bytes.size());
		return bytes;
	}();
	if (size > (1u << 20) || !folder.write(data, size))
		return 0;
	const AnimationManager* manager = AnimationManager::loadInstance(AnimationManager::kDescriptionFile, AnimationManager::kSetFile);
	animation_table_fuzz::walk(*manager, descriptions.size(), size);
	AnimationManager::destroy();
	return 0;
}
