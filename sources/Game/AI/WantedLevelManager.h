#ifndef GAME_AI_WANTEDLEVELMANAGER_H
#define GAME_AI_WANTEDLEVELMANAGER_H

#include <cstdint>

#include "Game/AI/MayhemTable.h"

//! The player's wanted level, 0 to 5, and the crime points behind it (100 a level, at most 500).
//! Crimes add the points of the crime table; the level falls back to 0 once the police have not
//! seen the player for the level's escape time. Made on first use, destroyed at shut-down; the
//! HUD's wanted meter shows the level and blinks while the escape runs.
class WantedLevelManager
{
public:
	static constexpr int kMaxLevel = 5;
	static constexpr int kPointsPerLevel = 100;
	static constexpr int kMaxPoints = 500;
	static constexpr const char* kFileName = "./Mayhem.gmap";
	//! The tutorial page of the first change of level.
	static constexpr int kTutorialTitleId = 12439;
	static constexpr int kTutorialBodyId = 12440;

	//! The manager, made (and its table loaded) when missing.
	static WantedLevelManager* getInstance();
	//! The manager when one exists, else null.
	static WantedLevelManager* peekInstance();
	static void destroyInstance();
	//! The first-change tutorial is shown once a story; the save keeps whether it was.
	static void forgetTutorialShown() { tutorialShown = false; }
	static bool isTutorialShown() { return tutorialShown; }
	static void setTutorialShown(bool shown) { tutorialShown = shown; }

	//! Loads kFileName.
	WantedLevelManager();
	virtual ~WantedLevelManager() = default;
	WantedLevelManager(const WantedLevelManager&) = delete;
	WantedLevelManager& operator=(const WantedLevelManager&) = delete;

	//! Replaces the crime table with the file's; a missing or damaged file leaves crimes without
	//! points and a log line.
	bool load(const char* fileName);

	//! A crime of the player: its points at the current level, unless the level is above 4 or
	//! the manager is locked.
	void addCrime(int kind);
	int getLevel() const { return level; }
	//! The level (held to 0..5, with a log line past it) and its first points.
	void setLevel(int value);
	//! setLevel when the level is lower.
	void raiseToLevel(int value);
	//! Level, points, lock and mission values 0; the meter stops blinking and shows 0.
	void clear();
	void storePoints() { savedPoints = points; }
	void restorePoints();
	//! Crimes are ignored until unlock; a value other than -1 is kept.
	void lock(int value);
	void unlock() { frozen = false; }
	void setMissionValue(int value) { missionValue = value; }
	//! A police character near the player ran its update this frame.
	void setSeenByPolice() { seenByPolice = true; }

	//! Once a frame after the camera update, with the frame time.
	virtual void update(double frameTimeMs);

	int getPoints() const { return points; }
	int getSavedPoints() const { return savedPoints; }
	int getLockValue() const { return lockValue; }
	int getMissionValue() const { return missionValue; }
	bool isEscaping() const { return escaping; }
	bool isFrozen() const { return frozen; }
	bool isSeenByPolice() const { return seenByPolice; }
	double getEscapeTimer() const { return escapeTimer; }
	double getCalmTimer() const { return calmTimer; }
	//! Ms unseen that clear a level (level 0: the time after which points are forgotten).
	static double getEscapeTime(int level);
	const MayhemTable& getCrimeTable() const { return crimes; }

private:
	void showLevel(int shown);
	void setBlink(bool on);
	void showFirstChangeTutorial();

	static WantedLevelManager* instance;
	static bool tutorialShown;

	int level = 0;
	int lockValue = 0;
	int points = 0;
	MayhemTable crimes;
	int savedPoints = 0;
	int missionValue = 0;
	double calmTimer = 0.0;
	double escapeTimer = 0.0;
	bool escaping = false;
	bool frozen = false;
	bool seenByPolice = false;
};

#endif
