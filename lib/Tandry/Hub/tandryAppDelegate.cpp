#include "Hub/tandryAppDelegate.h"

#include "Hub/tandryViewController.h"

void tandryAppDelegate::applicationDidFinishLaunching()
{
	if (!window)
		window = std::make_shared<host::HostWindow>();
	viewController = std::make_shared<Tandry>();
	window->addSubview(viewController->view());
	window->makeKeyAndVisible();
}

void tandryAppDelegate::applicationWillEnterForeground() { tandryViewController::sharedSingleton()->goBack(nullptr); }

void tandryAppDelegate::applicationWillTerminate() { tandryViewController::sharedSingleton()->quitTANDRY(nullptr); }
