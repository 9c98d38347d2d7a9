/*
 * Counts a timer down by the elapsed time passed to update.
 */
#include "Game/Scripts/MissionObjectives.h"

TimerObjective::TimerObjective(int durationMs) : remainingMs(durationMs) {}

bool TimerObjective::update(int elapsedMs)
{
	if (remainingMs <= 0)
		return false;
	// The call that passes zero still returns true: 100 minus 150 leaves -50, and the next call
	// returns false.
	remainingMs -= elapsedMs;
	return true;
}

int TimerObjective::getFailureTextId() const
{
	return -1;
}
