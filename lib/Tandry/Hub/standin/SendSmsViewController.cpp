#include "Hub/SendSmsViewController.h"

#include "TandryManager/client/KYDebugOut.h"

SendSmsViewController::SendSmsViewController() = default;

void SendSmsViewController::initArrays()
{
	recipientsNamesArray.clear();
	recipientsUsersIdArray.clear();
	recipientFields.clear();
	smsContentView->text.clear();
}

void SendSmsViewController::refreshRecipientsList() { KY_DEBUG_OUT("[SendSmsViewController] refreshRecipientsList (stand-in)\n"); }

void SendSmsViewController::addTextFieldWithString(const std::string& name) { recipientFields.push_back(name); }
