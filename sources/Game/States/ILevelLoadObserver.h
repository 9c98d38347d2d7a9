#ifndef GAME_STATES_ILEVELLOADOBSERVER_H
#define GAME_STATES_ILEVELLOADOBSERVER_H

//! The level load's and unload's steps whose order matters and that leave little to see on their
//! own, in the order they run.
enum E_LEVEL_LOAD_STEP
{
	ELLS_SPAWNER_INITIALISED,
	ELLS_SIDE_MISSIONS_CREATED,
	ELLS_SPAWNER_PREPARED,
	ELLS_IN_GAME,
	ELLS_BLOOD_EFFECTS_PRELOADED,
	ELLS_WATER_EFFECTS_PRELOADED,
	ELLS_TOUCH_ZONE,
	ELLS_WIDGETS_REGISTERED,
	ELLS_SPAWNER_RESET,
	ELLS_WANTED_LEVEL_DESTROYED,
	ELLS_CAMERA_DESTROYED,
	ELLS_LOCK_DESTROYED,
	ELLS_SIDE_MISSIONS_DESTROYED,
	ELLS_COUNT
};

extern const char* const LevelLoadStepNames[ELLS_COUNT];

//! Hears those steps as the level loads and unloads (developer tools and checks of the order).
class ILevelLoadObserver
{
public:
	virtual ~ILevelLoadObserver() = default;
	virtual void stepRan(E_LEVEL_LOAD_STEP step) = 0;
};

#endif
