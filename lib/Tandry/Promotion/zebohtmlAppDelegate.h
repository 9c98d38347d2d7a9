#ifndef TANDRY_PROMOTION_ZEBOHTMLAPPDELEGATE_H
#define TANDRY_PROMOTION_ZEBOHTMLAPPDELEGATE_H

#include <memory>

#include "Promotion/zebohtmlViewController.h"
#include "hostui/HostWindow.h"

//! A stand-alone host of the promotion page (an application of its own, and the tests' host): it
//! holds its window and its own reference to the controller, so a quit never leaves it with a
//! freed controller. Main thread.
class zebohtmlAppDelegate
{
public:
	zebohtmlAppDelegate() = default;
	//! Lets go of the controller first (it stops its timers and joins its threads), then the window.
	~zebohtmlAppDelegate();
	zebohtmlAppDelegate(const zebohtmlAppDelegate&) = delete;
	zebohtmlAppDelegate& operator=(const zebohtmlAppDelegate&) = delete;

	//! Puts the controller's root view into the window and makes the window key and visible;
	//! logged and nothing done without both.
	void applicationDidFinishLaunching();
	//! Refreshes the page (the controller does nothing unless the promotion is open).
	void applicationWillEnterForeground();
	void applicationWillResignActive() {}

	//! The host's test of the page's end: the controller's root view left the window.
	bool promotionClosed() const;

	std::shared_ptr<host::HostWindow> window;
	std::shared_ptr<zebohtmlViewController> viewController;
};

#endif
