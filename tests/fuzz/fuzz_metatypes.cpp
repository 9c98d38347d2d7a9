// Any bytes as "./metatypes.gmap", read by the game-object manager from a data folder in a fresh
// temporary folder; then every metatype is looked up by its name, made into an object and spawned,
// and indices just outside the table are tried.
#include <cstddef>
#include <cstdint>

#include "FuzzDataFolder.h"

#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/SceneNodeManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("metatypes.gmap");
	if (size > (1u << 16) || !folder.write(data, size))
		return 0;

	GameObjectManager* manager = GameObjectManager::createInstance();
	LevelObject::resetModelTables();
	manager->loadMetatypes(folder.file.c_str());
	const int count = manager->getMetatypeCount();
	if (count < 0 || count > GameObjectManager::kMetatypeCount)
		__builtin_trap();
	for (int index = -1; index <= count; ++index)
	{
		LevelObject* object = manager->spawnFromMetatype(index);
		const bool inTable = index >= 0 && index < count;
		if (object != nullptr && (!inTable || manager->getMetatypeType(index) == -1))
			__builtin_trap(); // nothing from outside the table or from a placeholder
		if (object != nullptr && object->getMetatypeByte() != index)
			__builtin_trap();
		const int found = manager->findMetatypeByName("Crate_01");
		if (found < -1 || found >= count)
			__builtin_trap();
	}
	GameObjectManager::destroyInstance();
	SceneNodeManager::getInstance()->clear();
	return 0;
}
