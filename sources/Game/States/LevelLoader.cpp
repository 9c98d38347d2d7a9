/*
 * Passes a city part's object file to the game-object manager and reads the list of city-part
 * names. The one shared instance gathers the masks of the layers it was given. An array from
 * parseCityParts belongs to the caller and goes back through freeCityParts with the returned
 * count.
 */
#include "Game/States/LevelLoader.h"

#include "Game/States/LevelLayerInfo.h"
#include "Game/World/GameObjectManager.h"
#include "IO/DataStream/BufferStream.h"
#include "IO/DataStream/EndianStream.h"
#include "lumora/os/Printer.h"
#include "memory/TrackedAllocator.h"

LevelLoader* LevelLoader::getInstance()
{
	static LevelLoader instance;
	return &instance;
}

void LevelLoader::loadLayer(const LevelLayerInfo& record, bool firstKind)
{
	// Mask and flag are set before any check, so they stand even when no objects are loaded.
	loadedLayerMask |= record.mask;
	loaded = 1;
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
	{
		lumora::os::Printer::log("LevelLoader: no game-object manager; the layer's objects are not loaded", lumora::ELL_ERROR);
		return;
	}
	if (record.objectFile == nullptr || record.objectFile[0] == '\0')
		return;
	if (firstKind)
		objects->loadSpawnPoints(record.objectFile);
	else
		objects->loadLevelObjects(record.objectFile);
}

int LevelLoader::parseCityParts(const void* data, int size, const char* file, char**& names)
{
	names = nullptr;
	if (file == nullptr)
		file = "city parts";
	BufferStream stream(1, size > 0 ? size : 0, const_cast<void*>(data));
	EndianStream in(stream, 0);
	// Fewer than four bytes give a count of 0, which is refused below. So is 1000 with 200 bytes
	// left, as at least 4000 are needed; the 64-bit product cannot wrap.
	const std::int32_t count = in.BytesLeft() >= 4 ? in.ReadInt32() : 0;
	// Every name needs at least its 4-byte length.
	if (count <= 0 || static_cast<std::int64_t>(count) * 4 > in.BytesLeft())
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: refused a city-part count of %d; no city parts", file, count);
		return 0;
	}
	names = static_cast<char**>(MemAlloc(static_cast<std::uint32_t>(count) * sizeof(char*), __FILE__, __LINE__, EMK_ARRAY));
	if (names == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: no memory for %d city parts", file, count);
		return 0;
	}
	int kept = 0;
	for (std::int32_t i = 0; i < count; ++i)
	{
		char* name = in.ReadAndAllocateString();
		if (in.HasFailed())
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: city part %d has a damaged name; it and the rest are skipped",
									  file, i);
			break;
		}
		if (name == nullptr || name[0] == '\0')
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: city part %d has no name; skipped", file, i);
			EndianStream::FreeString(name);
			continue;
		}
		// Names are packed to the front: if the second of three is empty, slots 0 and 1 hold the
		// first and third, and the answer is 2.
		names[kept++] = name;
	}
	if (kept == 0)
	{
		MemFree(names, EMK_ARRAY);
		names = nullptr;
	}
	return kept;
}

void LevelLoader::freeCityParts(char** names, int count)
{
	if (names == nullptr)
		return;
	for (int i = 0; i < count; ++i)
		EndianStream::FreeString(names[i]);
	MemFree(names, EMK_ARRAY);
}
