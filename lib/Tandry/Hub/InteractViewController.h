#ifndef TANDRY_HUB_INTERACTVIEWCONTROLLER_H
#define TANDRY_HUB_INTERACTVIEWCONTROLLER_H

#include <string>

#include "hostui/HostViewController.h"

//! Stands in for the friend interaction sheet until it is built: a screen with a plain view that
//! keeps what the hub gives it (the game to recommend, or the shown user and the sheet's flags).
class InteractViewController : public host::HostViewController
{
public:
	InteractViewController();

	//! Would show the sheet for the mode and flags set; logs that it was asked.
	void showActionSheet(void* sender);

	std::string iGameid;
	std::string sGameName;
	std::string sMessage;
	bool bRecommendGame = false;
	bool bInteractFriend = false;
	std::string userIdString;
	std::string userNameString;
	bool bIsFriend = false;
	bool bShowRate = false;
	bool bShowAddFriend = false;
};

#endif
