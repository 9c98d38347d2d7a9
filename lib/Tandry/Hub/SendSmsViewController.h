#ifndef TANDRY_HUB_SENDSMSVIEWCONTROLLER_H
#define TANDRY_HUB_SENDSMSVIEWCONTROLLER_H

#include <memory>
#include <string>
#include <vector>

#include "hostui/HostLabel.h"
#include "hostui/HostViewController.h"

//! Stands in for the message composer (messages to the service's users) until it is built: a
//! screen with a plain view that keeps its recipients and its text.
class SendSmsViewController : public host::HostViewController
{
public:
	SendSmsViewController();

	//! Empties the recipients and the text.
	void initArrays();
	//! Would lay the recipients out again; logs that it was asked.
	void refreshRecipientsList();
	//! Would add a recipient's chip; keeps the name.
	void addTextFieldWithString(const std::string& name);

	bool allowAddRecipients = true;
	std::vector<std::string> recipientsNamesArray;
	std::vector<std::string> recipientsUsersIdArray;
	std::vector<std::string> recipientFields;   // the chips' names
	//! The message text.
	std::shared_ptr<host::HostLabel> smsContentView = std::make_shared<host::HostLabel>();
};

#endif
