#ifndef GAME_STATES_IWORLDFRAMEOBSERVER_H
#define GAME_STATES_IWORLDFRAMEOBSERVER_H

//! The in-game frame's steps whose order matters and that leave little to see on their own, in
//! the frame's order.
enum E_WORLD_FRAME_STEP
{
	EWFS_HUD_TOUCH_ZONE,       //!< the HUD's full-screen touch zone and the marker shown
	EWFS_PLAYER,               //!< one player updated (the listed ones, then the current one)
	EWFS_VEHICLE_MISSIONS,     //!< the side missions' vehicle jobs
	EWFS_TRAMS_BEFORE_PHYSICS, //!< the trams' velocities set for the physics steps
	EWFS_TRAMS_AFTER_PHYSICS,  //!< the trams following their bodies after the physics
	EWFS_CAMERA,               //!< the camera manager
	EWFS_WANTED_LEVEL,         //!< the wanted level
	EWFS_SPAWN_AREA,           //!< the spawner's area round the player
	EWFS_SPAWN_GROUPS,         //!< the spawner's active groups gathered
	EWFS_LOCK,                 //!< the lock-on marker
	EWFS_COUNT
};

extern const char* const WorldFrameStepNames[EWFS_COUNT];

//! Hears those steps of the in-game frame as they run, in the frame's order (developer tools and
//! checks of the frame's order).
class IWorldFrameObserver
{
public:
	virtual ~IWorldFrameObserver() = default;
	//! The step ran; frameMs is the time it was given (0 for a step that takes none).
	virtual void stepRan(E_WORLD_FRAME_STEP step, int frameMs) = 0;
};

#endif
