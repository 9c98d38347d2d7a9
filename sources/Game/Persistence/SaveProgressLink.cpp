/*
 * Forwards the save's reads and restores to the static Achievements calls, so that
 * SaveProgressLink.h names no achievement type.
 */
#include "Game/Persistence/SaveProgressLink.h"

#include "Game/Achievements/AchievementRecords.h"
#include "Game/Achievements/Achievements.h"

namespace saveprogress
{
int statCount()
{
	return Achievements::getStatCount();
}

std::int32_t statValue(int index)
{
	const StatRecord* stat = Achievements::getStat(index);
	// An index without a record gives 0, the same as a statistic that stands at 0.
	return stat != nullptr ? stat->value : 0;
}

void restoreStat(int index, std::int32_t value)
{
	Achievements::restoreStat(index, value);
}

int achievementCount()
{
	return Achievements::getAchievementCount();
}

bool isUnlocked(int index)
{
	return Achievements::isUnlocked(index);
}

void restoreUnlocked(int index)
{
	Achievements::restoreUnlocked(index);
}

void dropPending()
{
	Achievements::clearPending();
}
} // namespace saveprogress
