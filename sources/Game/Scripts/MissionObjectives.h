#ifndef GAME_SCRIPTS_MISSIONOBJECTIVES_H
#define GAME_SCRIPTS_MISSIONOBJECTIVES_H

#include "Game/Scripts/MissionObjective.h"

//! Stands in for the mission timer until the objectives are built: it counts down and fails the
//! mission when the time runs out, without HUD text.
class TimerObjective : public MissionObjective
{
public:
	explicit TimerObjective(int durationMs);
	bool update(int elapsedMs) override;
	int getFailureTextId() const override;
	int getRemainingMs() const { return remainingMs; }

private:
	int remainingMs;
};

#endif
