#include "Game/Persistence/SaveProgressLink.h"

#include "Game/Achievements/Achievements.h"

namespace saveprogress
{
int statCount()
{
	return 0;
}

std::int32_t statValue(int)
{
	return 0;
}

void restoreStat(int, std::int32_t) {}

int achievementCount()
{
	return 0;
}

bool isUnlocked(int index)
{
	return Achievements::isUnlocked(index);
}

void restoreUnlocked(int) {}

void dropPending() {}
} // namespace saveprogress
