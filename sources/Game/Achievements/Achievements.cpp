/*
 * Holds the tables of conditions, achievements and statistics and carries each change of a
 * statistic through to the unlocks it causes. load fills the tables and linkDependencies must
 * follow it, since the links decide which conditions a changed statistic tests. From there control
 * runs from onStatChanged through checkCondition and checkAchievement to onUnlocked, which queues
 * the announcement, may refresh the completion percentage and saves. That percentage is a
 * statistic too, so one unlock can set off another inside the same call; flags set before the
 * nested calls keep this finite.
 */
#include "Game/Achievements/Achievements.h"

#include <cstdint>
#include <cstdio>
#include <deque>

#include "Core/PlatformBridge.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "IO/DataStream/EndianStream.h"
#include "IO/DataStream/FileBufferStream.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"

const char* const Achievements::StreakKindNames[ESK_COUNT] = {"passenger run", "station run", "checkpoint run"};
const char* const StatRecord::DisplayKindNames[EDK_COUNT] = {"number", "money", "percentage", "duration"};

namespace
{

constexpr int kReadMode = 1;
constexpr int kConditionBytes = 12;
constexpr int kStatBytes = 12;
// Category, count, description and title.
constexpr int kAchievementFixedBytes = 16;
// The scripts an unlock starts when its first condition is one of these.
constexpr int kConditionStartingScript77 = 36;
constexpr int kConditionStartingScript3 = 37;

// pending points into achievements, so that vector must not grow, shrink or move while an unlock
// waits. release empties both together but leaves the number format in place.
struct STables
{
	std::vector<AchievementCondition> conditions;
	std::vector<AchievementRecord> achievements;
	std::vector<StatRecord> stats;
	std::deque<AchievementRecord*> pending;
	// Unlocks already reported to the online service in this run.
	std::vector<bool> reported;
	Achievements::NumberFormat numberFormat = nullptr;
};

STables gTables;

inline STables& tables()
{
	return gTables;
}

// Works from the address, without a search, so a copy of a record gives -1 even when its contents
// match.
int indexOf(const AchievementRecord& record)
{
	const std::vector<AchievementRecord>& list = tables().achievements;
	if (list.empty() || &record < list.data() || &record >= list.data() + list.size())
		return -1;
	return static_cast<int>(&record - list.data());
}

// Reports an unlock once per run.
void reportTrophy(int index)
{
	STables& t = tables();
	if (index < 0 || static_cast<std::size_t>(index) >= t.reported.size() || t.reported[index])
		return;
	t.reported[index] = true;
	NotifyTrophy(index);
}

bool worldLoaded()
{
	return isInGame();
}

void startStoryScript(int id)
{
	if (ScriptManager* manager = ScriptManager::getInstance())
		if (Script* script = manager->getScript(id, 0))
			script->start();
}

// Checks the room for each record before reading it, so only whole records are kept: with a count
// of 3 and 30 bytes left, two conditions of 12 bytes are stored and the third is refused. The
// caller has already made sure that the count itself can be read.
bool readConditions(EndianStream& in, const char* fileName, std::vector<AchievementCondition>& out)
{
	const std::int32_t count = in.ReadInt32();
	if (count < 0)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: refused a condition count of %d", fileName, count);
		return false;
	}
	for (std::int32_t i = 0; i < count; ++i)
	{
		if (in.BytesLeft() < kConditionBytes)
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: ends inside condition %d of %d; %d kept", fileName, i,
									  count, i);
			return false;
		}
		AchievementCondition condition;
		condition.type = in.ReadInt32();
		condition.statIndex = in.ReadInt32();
		condition.target = in.ReadInt32();
		out.push_back(condition);
	}
	return true;
}

bool readAchievements(EndianStream& in, const char* fileName, std::vector<AchievementRecord>& out)
{
	if (in.BytesLeft() < 4)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: ends before the achievement count", fileName);
		return false;
	}
	const std::int32_t count = in.ReadInt32();
	if (count < 0)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: refused an achievement count of %d", fileName, count);
		return false;
	}
	for (std::int32_t i = 0; i < count; ++i)
	{
		bool whole = in.BytesLeft() >= 8;
		AchievementRecord record;
		std::int32_t n = 0;
		if (whole)
		{
			record.category = in.ReadInt32();
			n = in.ReadInt32();
			// The condition list plus the two text ids must still fit: 3 conditions need 12 + 8 =
			// 20 bytes. The product is taken in 64 bits so that a huge count cannot wrap and pass,
			// and the resize below is thereby limited by the size of the file.
			whole = n >= 0 && static_cast<std::int64_t>(n) * 4 + (kAchievementFixedBytes - 8) <= in.BytesLeft();
		}
		if (!whole)
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: achievement %d of %d is cut short or has %d conditions; %d kept",
									  fileName, i, count, n, i);
			return false;
		}
		record.conditionCount = n;
		record.conditions.resize(static_cast<std::size_t>(n));
		for (std::int32_t c = 0; c < n; ++c)
			record.conditions[c] = in.ReadInt32();
		record.descriptionTextId = in.ReadInt32();
		record.titleTextId = in.ReadInt32();
		out.push_back(std::move(record));
	}
	return true;
}

// The file gives only flags, display kind and name; the value starts at 0 and is filled by play or
// by restoreStat.
bool readStats(EndianStream& in, const char* fileName, std::vector<StatRecord>& out)
{
	if (in.BytesLeft() < 4)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: ends before the statistic count", fileName);
		return false;
	}
	const std::int32_t count = in.ReadInt32();
	if (count < 0)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: refused a statistic count of %d", fileName, count);
		return false;
	}
	for (std::int32_t i = 0; i < count; ++i)
	{
		if (in.BytesLeft() < kStatBytes)
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: ends inside statistic %d of %d; %d kept", fileName, i,
									  count, i);
			return false;
		}
		StatRecord stat;
		stat.flags = in.ReadInt32();
		stat.displayKind = in.ReadInt32();
		stat.nameTextId = in.ReadInt32();
		out.push_back(stat);
	}
	return true;
}

} // namespace

bool Achievements::load(const char* fileName)
{
	release();
	if (fileName == nullptr)
		return false;
	FileBufferStream file(fileName, kReadMode);
	EndianStream in(file, 0);
	const std::int64_t length = in.BytesLeft();
	if (length < 4)
	{
		const char* next = "no achievements";
		// A file with one to three bytes gets the error line here; for an empty length, report is
		// asked first and its result decides.
		if (length > 0 || !lumora::io::CMissingDataFile::report(fileName, "achievements", next))
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: too short; %s", fileName, next);
		return false;
	}
	STables& t = tables();
	// The three tables lie one behind the other with no offsets, so after a failure the position
	// of the next one is unknown and the later tables stay empty.
	const bool whole = readConditions(in, fileName, t.conditions) && readAchievements(in, fileName, t.achievements) &&
					   readStats(in, fileName, t.stats);
	// Sized after reading, also when that failed, so each achievement kept has its own entry.
	t.reported.assign(t.achievements.size(), false);
	return whole;
}

void Achievements::linkDependencies()
{
	STables& t = tables();
	// Emptied first, so that linking a second time does not enter every dependant twice.
	for (StatRecord& stat : t.stats)
		stat.dependentConditions.clear();
	for (AchievementCondition& condition : t.conditions)
		condition.dependentAchievements.clear();
	for (std::size_t i = 0; i < t.conditions.size(); ++i)
	{
		const std::int32_t stat = t.conditions[i].statIndex;
		if (stat >= 0 && static_cast<std::size_t>(stat) < t.stats.size())
			t.stats[stat].dependentConditions.push_back(static_cast<std::int32_t>(i));
	}
	for (std::size_t i = 0; i < t.achievements.size(); ++i)
	{
		AchievementRecord& record = t.achievements[i];
		record.number = static_cast<std::int32_t>(i) + 1;
		for (const std::int32_t c : record.conditions)
			if (c >= 0 && static_cast<std::size_t>(c) < t.conditions.size())
				t.conditions[c].dependentAchievements.push_back(static_cast<std::int32_t>(i));
	}
	// Comes after the links, because onStatChanged finds the conditions of this statistic through
	// them. The bits are added with OR, so other vehicles already marked are kept.
	if (StatRecord* stat = getStat(kStatVehiclesDriven))
	{
		stat->value |= kStartVehicleBits;
		onStatChanged(kStatVehiclesDriven);
	}
}

void Achievements::release()
{
	STables& t = tables();
	t.conditions.clear();
	t.achievements.clear();
	t.stats.clear();
	t.pending.clear();
	t.reported.clear();
}

int Achievements::getConditionCount()
{
	return static_cast<int>(tables().conditions.size());
}

int Achievements::getAchievementCount()
{
	return static_cast<int>(tables().achievements.size());
}

int Achievements::getStatCount()
{
	return static_cast<int>(tables().stats.size());
}

AchievementCondition* Achievements::getCondition(int index)
{
	std::vector<AchievementCondition>& list = tables().conditions;
	return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[index] : nullptr;
}

AchievementRecord* Achievements::getAchievement(int index)
{
	std::vector<AchievementRecord>& list = tables().achievements;
	return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[index] : nullptr;
}

StatRecord* Achievements::getStat(int index)
{
	std::vector<StatRecord>& list = tables().stats;
	return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[index] : nullptr;
}

bool Achievements::isUnlocked(int index)
{
	const AchievementRecord* record = getAchievement(index);
	return record != nullptr && (record->flags & AchievementRecord::kUnlocked) != 0;
}

// The numbers come from the data file. Type 8 asks for every bit of the target: with target 5, the
// value 13 passes and 9 fails, since 9 & 5 is 1.
bool Achievements::compare(int type, int value, int target)
{
	switch (type)
	{
	case 1:
		return value == target;
	case 2:
		return value > target;
	case 3:
		return value >= target;
	case 4:
		return value < target;
	case 5:
		return value <= target;
	case 8:
		return (value & target) == target;
	default:
		return false;
	}
}

namespace
{
// Tests the condition once; a met one stays met.
bool evaluate(AchievementCondition& condition)
{
	// A met condition is not compared again, so a streak that falls back to 0 still counts towards
	// an achievement that needs other conditions too.
	if ((condition.flags & AchievementCondition::kMet) != 0)
		return true;
	const StatRecord* stat = Achievements::getStat(condition.statIndex);
	if (stat == nullptr || !Achievements::compare(condition.type, stat->value, condition.target))
		return false;
	condition.flags |= AchievementCondition::kMet;
	return true;
}
} // namespace

void Achievements::checkCondition(int index)
{
	AchievementCondition* condition = getCondition(index);
	if (condition == nullptr || !evaluate(*condition))
		return;
	// By index: only linking changes the lists, and an unlock may change statistics again.
	const std::vector<std::int32_t>& dependents = condition->dependentAchievements;
	for (std::size_t i = 0; i < dependents.size(); ++i)
	{
		const std::int32_t a = dependents[i];
		AchievementRecord* record = getAchievement(a);
		// Also catches an achievement unlocked by a nested call while this loop was running, so
		// none is queued twice from here.
		if (record == nullptr || (record->flags & AchievementRecord::kUnlocked) != 0)
			continue;
		if (checkAchievement(*record))
		{
			onUnlocked(*record);
			reportTrophy(a);
		}
	}
}

// Unlocks only if all conditions hold; an index outside the table counts as unmet and keeps the
// achievement locked for good. Conditions tested here keep their met flag even when a later one
// fails.
bool Achievements::checkAchievement(AchievementRecord& record)
{
	for (const std::int32_t c : record.conditions)
	{
		AchievementCondition* condition = getCondition(c);
		if (condition == nullptr || !evaluate(*condition))
			return false;
	}
	// The script is chosen by the index of the first listed condition, so reordering the
	// conditions in the data file changes which script starts.
	if (!record.conditions.empty())
	{
		if (record.conditions[0] == kConditionStartingScript77)
			startStoryScript(77);
		else if (record.conditions[0] == kConditionStartingScript3)
			startStoryScript(3);
	}
	// Set before the caller runs onUnlocked, so the completion count includes this achievement and
	// nested checks pass over it.
	record.flags |= AchievementRecord::kUnlocked;
	return true;
}

void Achievements::onStatChanged(int stat)
{
	const StatRecord* record = getStat(stat);
	if (record == nullptr)
		return;
	// By index: only linking changes the lists, and an unlock may change this statistic again.
	const std::vector<std::int32_t>& dependents = record->dependentConditions;
	for (std::size_t i = 0; i < dependents.size(); ++i)
		checkCondition(dependents[i]);
}

void Achievements::onUnlocked(AchievementRecord& record)
{
	tables().pending.push_back(&record);
	// Outside the world the percentage is left as it is until another call to updateCompletion.
	if (worldLoaded())
		updateCompletion();
	// Saved last, after the percentage and any unlocks that it caused.
	Persistence persistence;
	persistence.save();
}

// Takes the save's word: no condition is tested and no script starts, unlike in checkAchievement.
void Achievements::restoreUnlocked(int index)
{
	AchievementRecord* record = getAchievement(index);
	if (record == nullptr)
		return;
	record->flags |= AchievementRecord::kUnlocked;
	onUnlocked(*record);
	reportTrophy(index);
}

// Runs the same path as a change in play, so it can unlock achievements; those already marked as
// unlocked are passed over.
void Achievements::restoreStat(int index, int value)
{
	StatRecord* stat = getStat(index);
	if (stat == nullptr)
		return;
	stat->value = value;
	onStatChanged(index);
}

bool Achievements::hasPending()
{
	return !tables().pending.empty();
}

AchievementRecord* Achievements::popPending()
{
	std::deque<AchievementRecord*>& pending = tables().pending;
	if (pending.empty())
		return nullptr;
	AchievementRecord* front = pending.front();
	pending.pop_front();
	return front;
}

// Lets a caller put back an unlock it has popped, so that it is the next to come out. Records
// outside the current table are refused, because the queue may only hold pointers into it.
void Achievements::pushPendingFront(AchievementRecord* record)
{
	if (record != nullptr && indexOf(*record) >= 0)
		tables().pending.push_front(record);
}

void Achievements::clearPending()
{
	tables().pending.clear();
}

void Achievements::resetMissionProgress()
{
	if (StatRecord* stat = getStat(kStatMissionsDone))
	{
		// Conditions met by the old count keep their met flag; only the number starts again.
		stat->value = 0;
		onStatChanged(kStatMissionsDone);
	}
	updateCompletion();
}

// Missions give up to 90 points, reached at 63, and achievements up to 10. With 21 missions and 12
// of 48 achievements this is 30 + 2.5, cut down to 32. An empty achievement table adds 0 instead
// of dividing by zero.
int Achievements::computeCompletion(int missionsDone, int unlocked, int total)
{
	const double a = missionsDone > 63 ? 5670.0 : static_cast<double>(90LL * missionsDone);
	const float first = static_cast<float>(a / 63.0);
	const float second = total == 0 ? 0.0f : static_cast<float>(10.0 * unlocked / total);
	return static_cast<std::int32_t>(first + second);
}

void Achievements::updateCompletion()
{
	StatRecord* completion = getStat(kStatCompletion);
	if (completion == nullptr)
		return;
	const StatRecord* missions = getStat(kStatMissionsDone);
	int unlocked = 0;
	for (const AchievementRecord& record : tables().achievements)
		if ((record.flags & AchievementRecord::kUnlocked) != 0)
			++unlocked;
	const int value = computeCompletion(missions != nullptr ? missions->value : 0, unlocked, getAchievementCount());
	// An unchanged percentage ends the chain here; otherwise updateCompletion and onUnlocked could
	// go on calling each other.
	if (value == completion->value)
		return;
	// Stored before the conditions are tested, so a nested call compares with the new percentage.
	completion->value = value;
	onStatChanged(kStatCompletion);
}

void Achievements::setNumberFormat(NumberFormat format)
{
	tables().numberFormat = format;
}

void Achievements::formatStatValue(const StatRecord& stat, std::string& text)
{
	char buffer[32];
	const NumberFormat format = tables().numberFormat;
	switch (stat.displayKind)
	{
	case StatRecord::EDK_NUMBER:
	case StatRecord::EDK_MONEY:
		// Without a format function, money falls through to plain digits, with no currency sign.
		if (format != nullptr)
		{
			text = format(stat.value, stat.displayKind == StatRecord::EDK_MONEY);
			return;
		}
		std::snprintf(buffer, sizeof buffer, "%d", stat.value);
		break;
	case StatRecord::EDK_PERCENTAGE:
		std::snprintf(buffer, sizeof buffer, "%d%%", stat.value);
		break;
	// The value is taken as seconds: 3725 gives 01:02:05. Hours are not wrapped at 24, so long
	// times simply get more digits.
	case StatRecord::EDK_DURATION: {
		const int v = stat.value;
		std::snprintf(buffer, sizeof buffer, "%02i:%02i:%02i", v / 3600, v / 60 % 60, v % 60);
		break;
	}
	default:
		return;
	}
	text = buffer;
}
