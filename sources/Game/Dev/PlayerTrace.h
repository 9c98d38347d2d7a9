#ifndef GAME_DEV_PLAYERTRACE_H
#define GAME_DEV_PLAYERTRACE_H

class WorldTrace;

//! The trace sources of the camera manager and the player.
class PlayerTrace
{
public:
	//! Subject "camera": the manager's `mode`, `blending` and `ready` (0 or 1) and the scene
	//! camera's `fov` (degrees, two decimals). Nothing while no manager exists.
	static void traceCameraManager(WorldTrace& trace);
	//! Subject "player": what the controls and the player hold of the current player. Nothing
	//! without one.
	static void tracePlayer(WorldTrace& trace);
	//! Both sources added to the trace.
	static void addTo(WorldTrace& trace);
};

#endif
