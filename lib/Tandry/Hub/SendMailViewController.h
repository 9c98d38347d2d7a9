#ifndef TANDRY_HUB_SENDMAILVIEWCONTROLLER_H
#define TANDRY_HUB_SENDMAILVIEWCONTROLLER_H

#include "hostui/HostViewController.h"

//! Stands in for the mail invitation composer until it is built: a screen with a plain view.
class SendMailViewController : public host::HostViewController
{
public:
	SendMailViewController();

	//! Would start adding a recipient; logs that it was asked.
	void startAddMail();
};

#endif
