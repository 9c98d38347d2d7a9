#ifndef GAME_DEV_DEVCAMERAMODE_H
#define GAME_DEV_DEVCAMERAMODE_H

#include <string>

class LevelObject;

//! The dev script's "camera-mode": switches the camera manager as a script command would.
class DevCameraMode
{
public:
	//! Mode 3 looks through the named camera object; other modes follow the named object, or the
	//! current player without a name. False (said in one log line) when the name finds nothing.
	static bool apply(int mode, LevelObject* named, const std::string& name, float seconds);
};

#endif
