#ifndef GAME_STORY_CHECKPOINTRACE_H
#define GAME_STORY_CHECKPOINTRACE_H

#include <cstdint>

#include "lumora/core/vector3d.h"

class Character;
class LevelObject;
class Path;

//! The story's checkpoint race: the player drives through a marker from point to point of a
//! path while up to three opponents follow theirs; the first to reach the end decides.
class CheckpointRace
{
public:
	static constexpr int kMaxOpponents = 3;
	//! The marker's radius when the marker carries none.
	static constexpr float kDefaultRadius = 500.0f;

	//! A racer's progress through the checkpoints.
	struct SRacer
	{
		Character* character = nullptr;
		std::int32_t checkpointsPassed = 0;
		std::int32_t lastCheckpoint = -1;
		//! The opponent's speed cap (physics units per second) the countdown holds back.
		float cruiseSpeed = 0.0f;
	};

	CheckpointRace() = default;
	virtual ~CheckpointRace() = default;

	//! The player's race along a path object; the markers are looked up while either is missing.
	void start(LevelObject* path);
	//! State 1: the opponents' cars are held on the start line (speed cap 0) until the start.
	void setCountdown();
	//! State 2: the opponents get their speed caps back.
	void setRacing();
	//! An opponent in its vehicle; false for none. A fourth is not added.
	bool addOpponent(Character* character, LevelObject* path, float speedKmh);
	//! True while the race goes on, false once it has ended (state 3).
	bool update();
	bool isWon() const { return finishers == 1; }
	//! Ends and resets the race.
	void stop();
	//! The checkpoint marker, or the finish marker without one.
	LevelObject* getMarker() const { return marker != nullptr ? marker : finishMarker; }
	int getState() const { return state; }
	int getFinishers() const { return finishers; }
	int getOpponentCount() const { return opponentCount; }
	const SRacer& getPlayerRacer() const { return player; }
	const SRacer& getOpponent(int index) const { return opponents[index]; }
	//! Forgets an object that leaves the game, so nothing reaches it afterwards.
	void forgetObject(const LevelObject* object);

	//! The marker's yaw towards the next point (whole degrees, truncated); false for two equal points.
	static bool markerYaw(const lumora::core::vector3df& point, const lumora::core::vector3df& next, int& outYaw);

	//! Tests set the player's character; otherwise the current player's.
	Character* playerOverride = nullptr;

private:
	Character* playerCharacter() const;
	void placeMarker(const lumora::core::vector3df& point);
	float markerRadius() const;
	void updateOpponent(SRacer& racer, Path* racePath, float radiusSquared);
	void capOpponents(bool held);

	LevelObject* marker = nullptr;
	LevelObject* finishMarker = nullptr;
	bool markersMissingLogged = false;
	std::int32_t opponentCount = 0;
	std::int32_t finishers = 0;
	std::int32_t state = 0;
	SRacer player;
	SRacer opponents[kMaxOpponents];
};

#endif
