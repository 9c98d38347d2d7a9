/*
 * Keeps a square table of how factions regard each other and answers friend-or-foe questions from
 * it. The first getInstance creates the manager and loads the table; every load starts from the
 * neutral one, so a failed read leaves that in place. Queries and changes check both indices
 * before they touch the table. Loading and decreaseRelation write both directions of a pair, while
 * setRelation writes one, so the two directions can differ.
 */
#include "Game/Characters/FactionsManager.h"

#include <algorithm>
#include <iterator>

#include "IO/DataStream/EndianStream.h"
#include "IO/DataStream/FileBufferStream.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"

std::int32_t FactionsManager::relations[kFactionCount][kFactionCount] = {};
std::uint8_t FactionsManager::factionActive[kFactionCount] = {};
FactionsManager* FactionsManager::instance = nullptr;

namespace
{
constexpr int kReadMode = 1;
// The unused count, then the whole table row by row.
constexpr std::int64_t kFileBytes = 4 + 4 * FactionsManager::kFactionCount * FactionsManager::kFactionCount;
} // namespace

FactionsManager* FactionsManager::getInstance()
{
	if (instance == nullptr)
	{
		// Assigned before the load and kept whatever the load answers: a failed read is not tried
		// again until destroyInstance.
		instance = new FactionsManager();
		instance->load();
	}
	return instance;
}

void FactionsManager::destroyInstance()
{
	delete instance;
	instance = nullptr;
}

void FactionsManager::resetTable()
{
	for (int i = 0; i < kFactionCount; ++i)
		for (int j = 0; j < kFactionCount; ++j)
			relations[i][j] = i == j ? kStep : 0;
}

bool FactionsManager::load(const char* fileName)
{
	// Done before the file is opened, so that each early return leaves the neutral table.
	resetTable();
	FileBufferStream file(fileName, kReadMode);
	EndianStream in(file, 0);
	const std::int64_t length = in.BytesLeft();
	if (length <= 0 && lumora::io::CMissingDataFile::report(fileName, "factions", "no faction is friend or foe"))
		return false;
	if (length < kFileBytes)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: %lld bytes, a table needs %lld; no faction is friend or foe",
								  fileName, static_cast<long long>(length), static_cast<long long>(kFileBytes));
		return false;
	}
	in.ReadInt32(); // a count the table's fixed size makes unnecessary
	for (int i = 0; i < kFactionCount; ++i)
		for (int j = 0; j < kFactionCount; ++j)
		{
			// Read before the diagonal test: skipping the read too would shift all the values
			// after it.
			const std::int32_t value = in.ReadInt32();
			if (i == j)
				continue;
			// Kept within what times 100 can hold, so a damaged value cannot overflow.
			const std::int32_t stored = std::clamp(value, -1000000, 1000000) * kStep;
			relations[i][j] = stored;
			// Cell (2, 5) comes before (5, 2) in the file, so the second one read overwrites both.
			relations[j][i] = stored;
		}
	// Reached only by a complete load; a failed one leaves the flags as they were.
	std::fill(std::begin(factionActive), std::end(factionActive), std::uint8_t(1));
	return true;
}

bool FactionsManager::validPair(int a, int b, const char* operation)
{
	if (a >= 0 && a < kFactionCount && b >= 0 && b < kFactionCount)
		return true;
	lumora::os::Printer::logf(lumora::ELL_ERROR, "factions: %s of %d and %d: factions are 0 to %d", operation, a, b,
							  kFactionCount - 1);
	return false;
}

bool FactionsManager::areAllies(int a, int b) const
{
	// The check stands first because it guards the table access; the other queries do the same.
	return validPair(a, b, "areAllies") && relations[a][b] > 0;
}

bool FactionsManager::areEnemies(int a, int b) const
{
	return validPair(a, b, "areEnemies") && relations[a][b] < 0;
}

int FactionsManager::getRelation(int a, int b) const
{
	return validPair(a, b, "getRelation") ? relations[a][b] / kStep : 0;
}

std::int32_t FactionsManager::getStoredRelation(int a, int b) const
{
	return validPair(a, b, "getStoredRelation") ? relations[a][b] : 0;
}

void FactionsManager::setRelation(int a, int b, int value)
{
	if (validPair(a, b, "setRelation"))
		relations[a][b] = std::clamp(value, -1000000, 1000000) * kStep;
}

void FactionsManager::decreaseRelation(int a, int b)
{
	if (!validPair(a, b, "decreaseRelation") || a == b)
		return;
	// Starts from a's view and gives b the same result: with 200 one way and 0 the other, both
	// become 100. A relation of 0 becomes -100 and then stays there.
	const std::int32_t value = std::max(relations[a][b] - kStep, -kStep);
	relations[a][b] = value;
	relations[b][a] = value;
}

bool FactionsManager::isFactionActive(int faction) const
{
	return faction >= 0 && faction < kFactionCount && factionActive[faction] != 0;
}
