/*
 * Holds the process-wide tables that level objects look things up in: bytes for each metatype, and
 * the models and icons of the highlights. A metatype outside the tables reads as kNone8 or 0 and
 * is ignored on writing, so callers need no range check. Highlights are read from a file, their
 * models are registered with SceneNodeManager, and the indices are fetched anew when the manager's
 * generation has changed. A highlight is usable only where both a name and an icon were read.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Game/World/LevelObject.h"
#include "Game/World/SceneNodeManager.h"
#include "IO/DataStream/EndianStream.h"
#include "IO/DataStream/FileBufferStream.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"

// The per-metatype tables and the highlight tables: process-wide, written only while a level loads.
namespace
{
constexpr int kReadMode = 1;

struct STables
{
	STables()
	{
		// Index 0 can be a real model, so empty entries hold kNone8 instead.
		std::fill(std::begin(category), std::end(category), LevelObject::kNone8);
		std::fill(std::begin(model), std::end(model), LevelObject::kNone8);
		std::fill(std::begin(preload), std::end(preload), std::uint8_t(0));
	}
	std::uint8_t category[LevelObject::kMetatypeCount];
	std::uint8_t model[LevelObject::kMetatypeCount];
	std::uint8_t preload[LevelObject::kMetatypeCount];
};

STables& tables()
{
	// Built on first use, so it does not depend on the order in which other globals are set up.
	static STables instance;
	return instance;
}

struct SHighlights
{
	std::vector<std::string> modelNames;
	std::vector<int> models; //!< resource indices of the cache's generation below
	std::vector<int> icons;
	std::uint32_t generation = 0;
};

SHighlights& highlights()
{
	static SHighlights instance;
	return instance;
}

// 255 is the unknown metatype: it has no entry, so it finds no model and no category.
bool inTable(int metatype)
{
	return metatype >= 0 && metatype < LevelObject::kNone8;
}
} // namespace

void LevelObject::resetModelTables()
{
	tables() = STables();
}

std::uint8_t LevelObject::categoryOf(int index)
{
	return inTable(index) ? tables().category[index] : kNone8;
}

std::uint8_t LevelObject::modelOf(int index)
{
	return inTable(index) ? tables().model[index] : kNone8;
}

std::uint8_t LevelObject::preloadOf(int index)
{
	return inTable(index) ? tables().preload[index] : 0;
}

void LevelObject::setCategoryOf(int index, std::uint8_t value)
{
	if (inTable(index))
		tables().category[index] = value;
}

void LevelObject::setModelOf(int index, std::uint8_t value)
{
	if (inTable(index))
		tables().model[index] = value;
}

void LevelObject::setPreloadOf(int index, std::uint8_t value)
{
	if (inTable(index))
		tables().preload[index] = value;
}

bool LevelObject::loadHighlights(const char* fileName)
{
	// The old tables go first, so a file that is missing or refused cannot leave another level's
	// highlights in place.
	freeHighlights();
	if (fileName == nullptr)
		return false;
	FileBufferStream file(fileName, kReadMode);
	EndianStream in(file, 0);
	if (in.BytesLeft() <= 0 && lumora::io::CMissingDataFile::report(fileName, "highlights", "no object is highlighted"))
		return false;

	SHighlights& table = highlights();
	auto refuse = [fileName](const char* reason, long long value) {
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: %s (%lld); the highlights end there", fileName, reason, value);
		return false;
	};
	if (in.BytesLeft() < 4)
		return refuse("no model count", static_cast<long long>(in.BytesLeft()));
	const std::int32_t modelCount = in.ReadInt32();
	// Each name takes at least its length field.
	if (modelCount < 0 || static_cast<std::int64_t>(modelCount) * 4 > in.BytesLeft())
		return refuse("model count beyond the bytes left", modelCount);
	for (std::int32_t i = 0; i < modelCount; ++i)
	{
		const std::int32_t length = in.ReadInt32();
		// Checked before the string is made, so a broken length cannot ask for more memory than
		// the file has bytes.
		if (length < 0 || length > in.BytesLeft())
			return refuse("model name longer than the bytes left", length);
		std::string name(static_cast<std::size_t>(length), '\0');
		if (length > 0 && in.Read(name.data(), length) != length)
			return refuse("model name cut short", length);
		// Cuts the name at its first zero byte: a field of 8 bytes with 5 letters and 3 zeros
		// becomes 5 long.
		name.resize(std::strlen(name.c_str()));
		table.modelNames.push_back(name);
	}
	registerHighlightModels();

	if (in.BytesLeft() < 4)
		return refuse("no icon count", static_cast<long long>(in.BytesLeft()));
	const std::int32_t iconCount = in.ReadInt32();
	// The product is taken in 64 bits: a count of 1073741824 needs 4294967296 bytes, which would
	// wrap to 0 in 32.
	if (iconCount < 0 || static_cast<std::int64_t>(iconCount) * 4 > in.BytesLeft())
		return refuse("icon count beyond the bytes left", iconCount);
	table.icons.reserve(static_cast<std::size_t>(iconCount));
	for (std::int32_t i = 0; i < iconCount; ++i)
		table.icons.push_back(in.ReadInt32());
	return true;
}

void LevelObject::registerHighlightModels()
{
	SHighlights& table = highlights();
	SceneNodeManager* cache = SceneNodeManager::getInstance();
	table.models.clear();
	// Each name adds one entry, even if its index is negative, so models stays in step with
	// modelNames.
	for (const std::string& name : table.modelNames)
		table.models.push_back(cache->registerResource(name.c_str(), kHighlightPreload, nullptr));
	// Remembered so that highlightModelAt can tell when these indices are out of date.
	table.generation = cache->getGeneration();
}

void LevelObject::freeHighlights()
{
	highlights() = SHighlights();
}

int LevelObject::highlightCount()
{
	const SHighlights& table = highlights();
	// The shorter list decides. A file that breaks off before its icons leaves none, so the count
	// is 0 although names were read.
	return static_cast<int>(std::min(table.modelNames.size(), table.icons.size()));
}

int LevelObject::highlightModelAt(int index)
{
	SHighlights& table = highlights();
	if (index < 0 || index >= highlightCount())
		return -1;
	// A cleared cache forgot the models: a reloaded level gets them again.
	if (table.generation != SceneNodeManager::getInstance()->getGeneration())
		registerHighlightModels();
	return table.models[static_cast<std::size_t>(index)];
}

int LevelObject::highlightIconAt(int index)
{
	if (index < 0 || index >= highlightCount())
		return -1;
	return highlights().icons[static_cast<std::size_t>(index)];
}
