/*
 * Loads two record tables through one template and answers lookups in them by index. The singleton
 * slot is a function static that getInstance fills on first use, loadInstance replaces and destroy
 * empties. A character's table is built by laying sets over it in order, so the later set wins
 * wherever it has an entry, and the kind tests then sort descriptions into layers. Pointers from
 * getDescription and getSet point into the tables and end with a reload or destroy.
 */
#include "Game/Animation/AnimationManager.h"

#include "IO/DataStream/EndianStream.h"
#include "IO/DataStream/FileBufferStream.h"
#include "IO/DataStream/FileStream.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"

namespace
{

//! Opens the file, reads its count and then count records of recordBytes each through read;
//! the table stays empty for a missing file, a count that is negative or runs past the file.
template <class Record>
bool readTable(const char* fileName, const char* what, std::vector<Record>& table)
{
	// Cleared first, so a failed load leaves an empty table rather than the previous records.
	table.clear();
	FileBufferStream file(fileName, FileStream::kModeRead);
	EndianStream in(file, 0);
	if (in.BytesLeft() <= 0)
	{
		if (!lumora::io::CMissingDataFile::report(fileName, what, "no animations"))
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: empty; no animations", fileName);
		return false;
	}
	if (in.BytesLeft() < 4)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: too short for its count; no animations", fileName);
		return false;
	}
	const std::int32_t count = in.ReadInt32();
	// The count is widened to 64 bits before multiplying, so a huge one cannot wrap and pass. Ten
	// descriptions need 210 bytes after the count; bytes beyond the last record are ignored.
	if (count < 0 || std::int64_t(count) * Record::kRecordBytes > in.BytesLeft())
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: refused a count of %d records of %d bytes in %lld bytes",
								  fileName, count, Record::kRecordBytes, static_cast<long long>(in.BytesLeft()));
		return false;
	}
	table.resize(static_cast<std::size_t>(count));
	// The size check above covers each record, so the result of read is not looked at.
	for (Record& record : table)
		record.read(in);
	return true;
}

bool isAnimationId(int id) { return id >= 0 && id < AnimationSet::kIdCount; }

} // namespace

AnimationManager*& AnimationManager::instance()
{
	static AnimationManager* manager = nullptr;
	return manager;
}

AnimationManager* AnimationManager::getInstance()
{
	AnimationManager*& manager = instance();
	if (manager == nullptr)
	{
		manager = new AnimationManager();
		manager->load();
	}
	return manager;
}

AnimationManager* AnimationManager::loadInstance(const char* descriptionFile, const char* setFile)
{
	// Pointers to the old manager and its records are dead from here on. The load results are not
	// passed on; a failed file shows as an empty table.
	destroy();
	AnimationManager*& manager = instance();
	manager = new AnimationManager();
	manager->loadDescriptions(descriptionFile);
	manager->loadSets(setFile);
	return manager;
}

void AnimationManager::destroy()
{
	AnimationManager*& manager = instance();
	delete manager;
	// Emptying the slot lets the next getInstance load again and makes a second destroy harmless.
	manager = nullptr;
}

void AnimationManager::load()
{
	loadDescriptions(kDescriptionFile);
	loadSets(kSetFile);
}

bool AnimationManager::loadDescriptions(const char* fileName)
{
	return readTable(fileName, "animation descriptions", Descriptions);
}

bool AnimationManager::loadSets(const char* fileName) { return readTable(fileName, "animation sets", Sets); }

const AnimationDescription* AnimationManager::getDescription(int index) const
{
	if (index >= 0 && index < getDescriptionCount())
		return &Descriptions[static_cast<std::size_t>(index)];
	lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: no description %d among %d; no animation", kDescriptionFile,
							  index, getDescriptionCount());
	return nullptr;
}

const AnimationSet* AnimationManager::getSet(int index) const
{
	if (index >= 0 && index < getSetCount())
		return &Sets[static_cast<std::size_t>(index)];
	lumora::os::Printer::logf(lumora::ELL_WARNING, "%s: no set %d among %d", kSetFile, index, getSetCount());
	return nullptr;
}

std::int32_t AnimationManager::getAnimation(const AnimationSet& table, int id)
{
	if (isAnimationId(id))
		return table.entries[id];
	lumora::os::Printer::logf(lumora::ELL_WARNING, "Animation id %d is outside 0-170; no animation", id);
	return -1;
}

bool AnimationManager::setAnimation(AnimationSet& destination, int id, const AnimationSet& source, int sourceId)
{
	if (!isAnimationId(id) || !isAnimationId(sourceId))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Animation id %d or %d is outside 0-170; nothing copied", id,
								  sourceId);
		return false;
	}
	destination.entries[id] = source.entries[sourceId];
	return true;
}

void AnimationManager::overlaySet(AnimationSet& table, const AnimationSet& set)
{
	// Only -3 lets the entry beneath show; -1 replaces it like any other value. Over a table entry
	// of 12, a set entry of -3 keeps 12 and one of 40 makes it 40.
	for (int k = 0; k < AnimationSet::kIdCount; ++k)
		if (set.entries[k] != AnimationSet::kNoEntry)
			table.entries[k] = set.entries[k];
}

bool AnimationManager::overlaySet(AnimationSet& table, int setIndex) const
{
	const AnimationSet* set = getSet(setIndex);
	if (set == nullptr)
		return false;
	overlaySet(table, *set);
	return true;
}

bool AnimationManager::applyCharacterSets(AnimationSet& table, int ownSet) const
{
	// The second overlay runs even when this one fails, because own stands last in the && below.
	// The result is false if either set was missing.
	const bool own = overlaySet(table, ownSet);
	return overlaySet(table, kOverlaySet) && own;
}

bool AnimationManager::applyWeaponSets(AnimationSet& table, int ownSet, const SWeaponAnimationSets& weapon,
									   int coverState, int stance) const
{
	// The table is not cleared here, so ids that neither set covers keep what they held. In cover
	// the character's own set is not laid.
	if (coverState == kInCover)
	{
		const bool cover = overlaySet(table, kCoverSet);
		return overlaySet(table, weapon.coverSet) && cover;
	}
	const bool own = overlaySet(table, ownSet);
	return overlaySet(table, stance == 1 ? weapon.stanceSet : weapon.standardSet) && own;
}

bool AnimationManager::applyVehicleSet(AnimationSet& table, int vehicleSet) const
{
	return overlaySet(table, vehicleSet);
}

int AnimationManager::chooseBlendMode(const AnimationSet& table, const AnimationRequest& base,
									  const AnimationRequest& upper) const
{
	if (isPrimaryKind(base.descriptionIndex))
		return 1;
	const int id = base.animationId;
	if (id != 3 && id != 5 && id != 123 && id != 164)
		return 2;
	// Description indices are compared, not ids, so an upper request under another id also counts
	// when it shares the description.
	if (upper.descriptionIndex == table.entries[80] || upper.descriptionIndex == table.entries[79])
		return 4;
	return 8;
}

std::int32_t AnimationManager::getKind(int description) const
{
	const AnimationDescription* record = getDescription(description);
	// 0 is none of the E_KIND values, so the kind tests fail for an unknown index.
	return record != nullptr ? record->kind : 0;
}

bool AnimationManager::isPrimaryKind(int description) const
{
	// Returning before getKind keeps the -1 of an empty request from logging a warning.
	if (description < 0)
		return false;
	const std::int32_t kind = getKind(description);
	return kind == AnimationDescription::EK_PRIMARY || kind == AnimationDescription::EK_DIRECTIONAL_PRIMARY;
}

bool AnimationManager::isSecondaryKind(int description) const
{
	if (description < 0)
		return true;
	const std::int32_t kind = getKind(description);
	return kind == AnimationDescription::EK_SECONDARY || kind == AnimationDescription::EK_DIRECTIONAL_SECONDARY;
}

bool AnimationManager::isKind4(int description) const
{
	return description >= 0 && getKind(description) == AnimationDescription::EK_DIRECTIONAL_PRIMARY;
}

bool AnimationManager::isKind5(int description) const
{
	return description >= 0 && getKind(description) == AnimationDescription::EK_DIRECTIONAL_SECONDARY;
}

bool AnimationManager::isSyncedPair(int baseId, int upperId)
{
	// The order counts: 3 with 4 is a pair, 4 with 3 is not.
	return (baseId == 3 && upperId == 4) || (baseId == 5 && upperId == 6) || (baseId == 123 && upperId == 125) ||
		   (baseId == 164 && upperId == 169);
}

bool AnimationManager::isInterruptible(int id)
{
	// Both ends of each range are included: 26 and 30 give false, while 25, 31, 149 and 150 give
	// true.
	return !((id >= 26 && id <= 30) || (id >= 145 && id <= 148) || id == 151 || id == 152);
}
