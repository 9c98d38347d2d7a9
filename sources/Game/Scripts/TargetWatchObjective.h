#ifndef GAME_SCRIPTS_TARGETWATCHOBJECTIVE_H
#define GAME_SCRIPTS_TARGETWATCHOBJECTIVE_H

#include <cstdint>

#include "Game/Scripts/MissionObjective.h"

class LevelObject;

//! Fails the mission when the watched target dies, or 2000 ms after it has caught the player.
//! The target is marked on the minimap, and with a highlight model when asked.
class TargetWatchObjective : public MissionObjective
{
public:
	static constexpr int kFailureText = 12382;
	static constexpr int kCatchDelayMs = 2000;
	static constexpr int kHighlightModel = 2;
	static constexpr int kBlipKind = 1;

	//! The target is not owned; a null target fails at the first update.
	TargetWatchObjective(LevelObject* target, bool highlight);
	//! Takes the blip and the highlight model off the target.
	~TargetWatchObjective() override;

	bool update(int elapsedMs) override;
	int getFailureTextId() const override { return kFailureText; }
	//! A target leaving the game is let go of; like a null target it then fails the mission.
	void forgetObject(const LevelObject* object) override;

	LevelObject* getTarget() const { return m_target; }
	bool hasStarted() const { return m_started != 0; }

private:
	LevelObject* m_target;
	std::int32_t m_countdown = 0;
	std::uint8_t m_started = 0;
};

#endif
