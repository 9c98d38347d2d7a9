#ifndef TANDRY_HUB_CHOOSEAVATARVIEWCONTROLLER_H
#define TANDRY_HUB_CHOOSEAVATARVIEWCONTROLLER_H

#include "hostui/HostViewController.h"

//! Stands in for the avatar chooser (library or camera picture, sent as the user's avatar) until it is built: a screen with a plain view.
class ChooseAvatarViewController : public host::HostViewController
{
public:
	ChooseAvatarViewController();
};

#endif
