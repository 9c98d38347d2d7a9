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
};

#endif
