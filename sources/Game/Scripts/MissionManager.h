#ifndef GAME_SCRIPTS_MISSIONMANAGER_H
#define GAME_SCRIPTS_MISSIONMANAGER_H

//! States of the one mission that runs at a time.
enum E_MISSION_STATE
{
	EMS_IDLE = 0,
	EMS_RUNNING = 4,
	EMS_COMPLETED = 5,
	EMS_FAILED = 6
};

//! Stands in for the mission manager until the missions are built: no mission ever runs.
class MissionManager
{
public:
	E_MISSION_STATE getState() const { return EMS_IDLE; }
	//! The mission layer's 2D drawing.
	void draw2D();
	//! Loads the mission list; the stand-in opens nothing.
	void load(const char* file);
	//! Set while a chapter starts up; the fee timers wait for it.
	bool isChapterStartingUp() const { return chapterStartup; }
	//! The next mission start gets the long intro while set.
	bool hasLongIntro() const { return longIntro; }
	void clearLongIntro() { longIntro = false; }
	// ---- what the story manager calls (story) ----
	void start(int index, int durationMs, bool quiet);
	void complete();
	void fail();
	void clear();
	void clearObjectives();
	void setObjectiveText(int textId, bool quiet);
	// ---- end story ----

	// What the missions would set; tests set them directly.
	bool chapterStartup = false;
	bool longIntro = false;
};

#endif
