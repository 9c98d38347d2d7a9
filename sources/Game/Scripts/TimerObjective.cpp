/*
 * Counts a mission time down and shows it in a HUD slot. The text is written before the elapsed
 * time is taken off, so the frame that uses up the last milliseconds still returns true and the
 * next update hides the text and fails.
 */
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/MissionObjectives.h"
#include "Game/Scripts/ScriptManager.h"

namespace
{
void hideTimer()
{
	MenuManager::getInstance().setHudText(kObjectiveTimerSlot, nullptr);
}

bool cinematicRuns()
{
	ScriptManager* scripts = ScriptManager::getInstance();
	return scripts != nullptr && scripts->isInCinematic();
}
} // namespace

TimerObjective::TimerObjective(int durationMs) : remainingMs(durationMs) {}

TimerObjective::~TimerObjective()
{
	hideTimer();
}

bool TimerObjective::update(int elapsedMs)
{
	// Tested ahead of the cinematic, so a clock already used up fails even while one runs.
	if (remainingMs <= 0)
	{
		hideTimer();
		return false;
	}
	if (cinematicRuns())
	{
		// The clock is frozen while the player cannot act.
		if (const char* shown = MenuManager::getInstance().getHudText(kObjectiveTimerSlot); shown != nullptr && *shown != '\0')
			hideTimer();
		return true;
	}
	MenuManager::getInstance().setHudText(kObjectiveTimerSlot, formatMissionTime(remainingMs).c_str());
	// With 20 ms left, a 33 ms frame stores -13.
	remainingMs -= elapsedMs;
	return true;
}

int TimerObjective::getFailureTextId() const
{
	return -1;
}
