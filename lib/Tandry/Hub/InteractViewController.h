#ifndef TANDRY_HUB_INTERACTVIEWCONTROLLER_H
#define TANDRY_HUB_INTERACTVIEWCONTROLLER_H

#include <string>

#include "hostui/HostViewController.h"

//! Stands in for the friend interaction sheet until it is built: a screen with a plain view that
//! keeps the shown user's name.
class InteractViewController : public host::HostViewController
{
public:
	InteractViewController();

	std::string userNameString;
};

#endif
