#ifndef GAME_PERSISTENCE_SAVEPROGRESSLINK_H
#define GAME_PERSISTENCE_SAVEPROGRESSLINK_H

#include <cstdint>

//! What the save reads and writes of the statistics and achievements, in one place.
namespace saveprogress
{
int statCount();
std::int32_t statValue(int index);
//! Sets the statistic and re-checks the conditions that depend on it.
void restoreStat(int index, std::int32_t value);
int achievementCount();
bool isUnlocked(int index);
void restoreUnlocked(int index);
//! Unlocks a load made are not announced.
void dropPending();
} // namespace saveprogress

#endif
