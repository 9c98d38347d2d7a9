#ifndef TANDRY_HUB_SENDSMSVIEWCONTROLLER_H
#define TANDRY_HUB_SENDSMSVIEWCONTROLLER_H

#include "hostui/HostViewController.h"

//! Stands in for the message composer (messages to the service's users) until it is built: a screen with a plain view.
class SendSmsViewController : public host::HostViewController
{
public:
	SendSmsViewController();
};

#endif
