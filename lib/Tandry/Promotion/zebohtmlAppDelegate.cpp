#include "Promotion/zebohtmlAppDelegate.h"

#include "TandryManager/client/KYDebugOut.h"

zebohtmlAppDelegate::~zebohtmlAppDelegate()
{
	viewController.reset();
	window.reset();
}

void zebohtmlAppDelegate::applicationDidFinishLaunching()
{
	if (!window || !viewController)
	{
		KY_DEBUG_OUT("[promotion] the stand-alone host needs a window and a controller to launch\n");
		return;
	}
	window->addSubview(viewController->view());
	window->makeKeyAndVisible();
}

void zebohtmlAppDelegate::applicationWillEnterForeground()
{
	if (viewController)
		viewController->refreshWebView();
}

bool zebohtmlAppDelegate::promotionClosed() const { return !viewController || !viewController->viewHasWindow(); }
