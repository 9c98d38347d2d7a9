#ifndef TANDRY_HUB_CHOOSEAVATARVIEWCONTROLLER_H
#define TANDRY_HUB_CHOOSEAVATARVIEWCONTROLLER_H

#include "hostui/HostView.h"
#include "hostui/HostViewController.h"

//! Stands in for the avatar chooser (library or camera picture, sent as the user's avatar) until
//! it is built: a screen with a plain view. This host has no camera and picks no picture.
class ChooseAvatarViewController : public host::HostViewController
{
public:
	ChooseAvatarViewController();

	void setMakePhoto(bool camera) { makePhoto = camera; }
	//! Starts the picker over the window; NO for the camera (there is none), YES for the library.
	bool startPhotoLibraryPiker(const host::HostView* window, bool doPhoto);
	//! The chosen picture as PNG bytes (length set); null, as none is ever chosen.
	unsigned char* imagePNG(int& length);

	bool makePhoto = false;
};

#endif
