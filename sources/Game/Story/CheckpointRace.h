#ifndef GAME_STORY_CHECKPOINTRACE_H
#define GAME_STORY_CHECKPOINTRACE_H

class Character;
class LevelObject;

//! Stands in for the story's checkpoint race until races are built: it never races.
class CheckpointRace
{
public:
	virtual ~CheckpointRace() = default;
	//! The player's race along a path object (recorded).
	void start(LevelObject* path);
	void setCountdown() { state = 1; }
	void setRacing() { state = 2; }
	//! An opponent in its vehicle; false for none.
	bool addOpponent(Character* character, LevelObject* path, float speedKmh);
	//! True while the race goes on: the stand-in's race has always ended.
	bool update();
	bool isWon() const { return false; }
	//! Ends and resets the race.
	void stop();
	LevelObject* getMarker() const { return nullptr; }
	int getState() const { return state; }

private:
	int state = 0;
};

#endif
