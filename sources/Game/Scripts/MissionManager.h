#ifndef GAME_SCRIPTS_MISSIONMANAGER_H
#define GAME_SCRIPTS_MISSIONMANAGER_H

//! States of the one mission that runs at a time.
enum E_MISSION_STATE
{
	EMS_IDLE = 0,
	EMS_FADE_IN = 3,
	EMS_RUNNING = 4,
	EMS_COMPLETED = 5,
	EMS_FAILED = 6
};

//! Stands in for the mission manager until the missions are built: no mission ever runs.
class MissionManager
{
public:
	E_MISSION_STATE getState() const { return state; }
	//! The mission layer's 2D drawing.
	void draw2D();
	//! Loads the mission list; the stand-in opens nothing.
	void load(const char* file);
	//! Set while a chapter starts up; the fee timers wait for it.
	bool isChapterStartingUp() const { return chapterStartup; }
	//! The next mission start gets the long intro while set.
	bool hasLongIntro() const { return longIntro; }
	void clearLongIntro() { longIntro = false; }
	// ---- mission flow (do-nothing bodies until the missions land) ----
	//! Stores the objective text; unless quiet it shows as the mission message.
	void setObjectiveText(int textId, bool quiet);
	//! The stored objective text while a mission runs, else -1.
	int getObjectiveText() const;
	// ---- end mission flow ----

	// What the missions would set; tests set them directly.
	E_MISSION_STATE state = EMS_IDLE;
	bool chapterStartup = false;
	bool longIntro = false;
};

#endif
