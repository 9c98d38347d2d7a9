#ifndef GAME_SCRIPTS_MISSIONOBJECTIVES_H
#define GAME_SCRIPTS_MISSIONOBJECTIVES_H

#include "Game/Scripts/MissionObjective.h"

#include <cstdint>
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

//! Keeps the player near an object: outside the distance a warning shows and a 10 s grace time runs
//! down in slot 16; coming back restores it. The object is highlighted and, unless it is of
//! category 9, marked on the minimap.
class StayNearObjective : public MissionObjective
{
public:
	static constexpr int kFailureText = 12381;
	static constexpr int kGraceTimeMs = 10000;
	static constexpr int kHighlight = 1;
	static constexpr int kBlipKind = 1;
	static constexpr int kPlaceCategory = 9;

	//! The distance is in world units; it is kept squared in units of 100 (integer division first).
	StayNearObjective(LevelObject* object, int distance, int warningText);
	//! Takes the blip and the highlights off and hides slots 16 and 17.
	~StayNearObjective() override;
	bool update(int elapsedMs) override;
	//! A character's highlight follows it into a vehicle and back out.
	void draw() override;
	int getFailureTextId() const override { return kFailureText; }
	void forgetObject(const LevelObject* object) override;

	LevelObject* getObject() const { return m_object; }
	std::int32_t getMaxDistanceSq() const { return m_maxDistanceSq; }
	std::int32_t getTimeLeft() const { return m_timeLeft; }

private:
	LevelObject* m_object;
	std::int32_t m_maxDistanceSq;
	std::int32_t m_timeLeft = kGraceTimeMs;
	std::int32_t m_graceTime = kGraceTimeMs;
	std::int32_t m_warningText;
	//! The vehicle the character's highlight moved to, so it comes off again when the character
	//! steps out.
	LevelObject* m_highlightedVehicle = nullptr;
};

//! The player follows a target between a minimum and a maximum distance without being noticed; the
//! context-action widget shows where in that band the player is.
class TailObjective : public MissionObjective
{
public:
	static constexpr int kLostText = 12381;
	static constexpr int kNoticedText = 12382;
	static constexpr int kHighlight = 0;
	static constexpr int kBlipKind = 1;

	TailObjective(LevelObject* target, float maxDistance, float minDistance);
	//! Hides the widget and takes the blip and the highlight off the target.
	~TailObjective() override;
	bool update(int elapsedMs) override;
	int getFailureTextId() const override { return m_failText; }
	void forgetObject(const LevelObject* object) override;

	LevelObject* getTarget() const { return m_target; }

private:
	LevelObject* m_target;
	float m_maxDistance;
	float m_minDistance;
	std::int32_t m_failText = -1;
};

class Vehicle;

//! The player keeps a vehicle in good condition: damage, hits, speeding, jumps, drifting and the
//! police take points off 1000; below 0 the mission fails. The context-action widget shows the loss.
class VehicleConditionObjective : public MissionObjective
{
public:
	static constexpr float kFullScore = 1000.0f;

	explicit VehicleConditionObjective(Vehicle* vehicle);
	//! Hides and resets the widget.
	~VehicleConditionObjective() override;
	bool update(int elapsedMs) override;
	int getFailureTextId() const override { return -1; }
	void forgetObject(const LevelObject* object) override;

	Vehicle* getVehicle() const { return m_vehicle; }
	float getScore() const { return m_score; }

private:
	Vehicle* m_vehicle;
	std::int32_t m_lastHealth = 0;
	std::int32_t m_lastWantedLevel = 0;
	float m_score = kFullScore;
};

#endif
