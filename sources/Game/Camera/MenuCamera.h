#ifndef GAME_CAMERA_MENUCAMERA_H
#define GAME_CAMERA_MENUCAMERA_H

//! The view behind the main menu: the level's placed camera of the start view, until the menu
//! script's camera commands choose it themselves.
class MenuCamera
{
public:
	//! The level object the main menu looks through.
	static constexpr const char* kObjectName = "Cam_Fountain";

	//! Switches the camera manager to that placed camera at once; false (nothing changes) when the
	//! level has no such camera object.
	static bool show();
};

#endif
