#ifndef TANDRY_HUB_FACEBOOKSESSIONVIEWCONTROLLER_H
#define TANDRY_HUB_FACEBOOKSESSIONVIEWCONTROLLER_H

#include "hostui/HostViewController.h"

//! Stands in for the Facebook session screen (log-in, log-out, status and friend search) until it is built: a screen with a plain view.
class FaceBookSessionViewController : public host::HostViewController
{
public:
	FaceBookSessionViewController();
};

#endif
