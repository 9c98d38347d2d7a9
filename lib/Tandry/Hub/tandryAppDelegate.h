#ifndef TANDRY_HUB_TANDRYAPPDELEGATE_H
#define TANDRY_HUB_TANDRYAPPDELEGATE_H

#include <memory>

#include "Hub/Tandry.h"
#include "hostui/HostWindow.h"

//! The stand-alone host's application delegate: shows the launcher in the window at launch, sends
//! the hub back one page when the application returns to the foreground and closes it at the end.
class tandryAppDelegate
{
public:
	//! Makes the launcher, puts its view into the window (made when none was given) and shows it.
	void applicationDidFinishLaunching();
	void applicationWillEnterForeground();
	void applicationWillTerminate();

	std::shared_ptr<host::HostWindow> window;
	std::shared_ptr<Tandry> viewController;
};

#endif
