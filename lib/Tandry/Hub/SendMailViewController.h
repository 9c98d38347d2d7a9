#ifndef TANDRY_HUB_SENDMAILVIEWCONTROLLER_H
#define TANDRY_HUB_SENDMAILVIEWCONTROLLER_H

#include <string>

#include "hostui/HostViewController.h"

//! Stands in for the mail invitation composer until it is built: a screen with a plain view that
//! keeps its preview address and game id.
class SendMailViewController : public host::HostViewController
{
public:
	SendMailViewController();

	//! Would empty the recipients and load the preview; counts nothing, logs that it was asked.
	void reinit();
	//! Would start adding a recipient; logs that it was asked.
	void startAddMail();

	std::string urlView;   // the preview page's address
	std::string gameId;
};

#endif
