#ifndef GAME_STATES_IWORLDFRAMEOBSERVER_H
#define GAME_STATES_IWORLDFRAMEOBSERVER_H

//! The in-game frame's steps that leave nothing to see while the trams have no bodies.
enum E_WORLD_FRAME_STEP
{
	EWFS_TRAMS_BEFORE_PHYSICS, //!< the trams' velocities set for the physics steps
	EWFS_TRAMS_AFTER_PHYSICS,  //!< the trams following their bodies after the physics
	EWFS_COUNT
};

extern const char* const WorldFrameStepNames[EWFS_COUNT];

//! Hears those steps of the in-game frame as they run, in the frame's order (developer tools and
//! checks of the frame's order).
class IWorldFrameObserver
{
public:
	virtual ~IWorldFrameObserver() = default;
	virtual void stepRan(E_WORLD_FRAME_STEP step) = 0;
};

#endif
