#ifndef TANDRY_HUB_FACEBOOKFRIENDSTABLEVIEWCONTROLLER_H
#define TANDRY_HUB_FACEBOOKFRIENDSTABLEVIEWCONTROLLER_H

#include "hostui/HostViewController.h"

//! Stands in for the Facebook friends list until it is built: a screen with a plain view.
class FaceBookFriendsTableViewController : public host::HostViewController
{
public:
	FaceBookFriendsTableViewController();
};

#endif
