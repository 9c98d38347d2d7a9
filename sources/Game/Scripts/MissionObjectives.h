#ifndef GAME_SCRIPTS_MISSIONOBJECTIVES_H
#define GAME_SCRIPTS_MISSIONOBJECTIVES_H

#include "Game/Scripts/MissionObjective.h"

#include <string>

//! HUD text slots the objectives write: the countdown and the distance warning.
constexpr int kObjectiveTimerSlot = 16;
constexpr int kObjectiveWarningSlot = 17;

//! A time in ms as "MM:SS.hh" (minutes, seconds, hundredths; integer divisions).
std::string formatMissionTime(int ms);

//! The mission's countdown: shows the time left in slot 16 and fails the mission once it is used up.
//! It stands still and hides while a cinematic runs.
class TimerObjective : public MissionObjective
{
public:
	explicit TimerObjective(int durationMs);
	~TimerObjective() override;
	bool update(int elapsedMs) override;
	int getFailureTextId() const override;
	int getRemainingMs() const { return remainingMs; }

private:
	int remainingMs;
};

#endif
