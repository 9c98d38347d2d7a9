// Any bytes as "./Highlights.array", read by the level objects from a data folder in a fresh
// temporary folder; then highlights taken from the bytes past the table are set on an object, inside
// and outside the tables.
#include <cstddef>
#include <cstdint>

#include "FuzzDataFolder.h"

#include "Game/World/LevelObject.h"
#include "Game/World/SceneNodeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("Highlights.array");
	if (size > (1u << 16) || !folder.write(data, size))
		return 0;

	LevelObject::loadHighlights(folder.file.c_str());
	const int count = LevelObject::highlightCount();
	if (count < 0 || LevelObject::highlightModelAt(count) != -1 || LevelObject::highlightIconAt(-1) != -1)
		__builtin_trap();

	LevelObject object;
	for (std::size_t i = size > 64 ? size - 64 : 0; i < size; ++i)
	{
		const int index = static_cast<std::int8_t>(data[i]);
		const int iconBefore = object.getMapIcon();
		object.setHighlight(index);
		// An index past either table leaves the icon as it was.
		if (index >= count && object.getMapIcon() != iconBefore)
			__builtin_trap();
		const int icon = object.getMapIcon();
		if (icon != -1 && (icon < 44 || icon > 58))
			__builtin_trap();
	}
	LevelObject::freeHighlights();
	SceneNodeManager::getInstance()->clear();
	return 0;
}
