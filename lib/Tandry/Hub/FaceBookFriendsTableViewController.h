#ifndef TANDRY_HUB_FACEBOOKFRIENDSTABLEVIEWCONTROLLER_H
#define TANDRY_HUB_FACEBOOKFRIENDSTABLEVIEWCONTROLLER_H

#include <vector>

#include "Hub/FaceBookUsersFields.h"
#include "hostui/HostViewController.h"

//! Stands in for the Facebook friends list until it is built: a screen with a plain view that
//! keeps the friends it lists.
class FaceBookFriendsTableViewController : public host::HostViewController
{
public:
	enum E_TABLE_STYLE
	{
		ETS_PLAIN,
		ETS_GROUPED
	};
	explicit FaceBookFriendsTableViewController(E_TABLE_STYLE style = ETS_PLAIN);

	E_TABLE_STYLE style;
	std::vector<FaceBookUsersFields> listOfItems;
};

#endif
