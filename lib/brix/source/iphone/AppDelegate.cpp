/*
 * Starts the program and turns the host's application callbacks into events for the main view.
 * ApplicationMain creates the globals, sets up the host and its clock, and then runs the host with
 * the delegate. Becoming active makes the application if there is none yet, and InitView sets up
 * the window and the view. Push drops events while there is no view.
 */
#include "brix/AppDelegate.h"

#include "brix/App.h"
#include "brix/Console.h"
#include "brix/EAGLView.h"
#include "brix/Globals.h"
#include "host/Host.h"
#include "iphone/HostClockBridge.h"

namespace brix
{

AppDelegate* gAppDelegate = nullptr;
App* gGameApp = nullptr;
bool gUseDisplayLink = true;

AppDelegate::~AppDelegate()
{
	// The delegate owns the view that InitView made.
	delete mMainView;
	mMainView = nullptr;
	if (gAppDelegate == this)
		gAppDelegate = nullptr;
}

bool AppDelegate::DidFinishLaunchingWithOptions()
{
	gAppDelegate = this;
	return true;
}

void AppDelegate::ApplicationDidBecomeActive()
{
	if (!gGameApp)
	{
		// Assigned before MyInit runs, so start-up code can already reach gGameApp. When no
		// application is made, the next activation tries again.
		gGameApp = CreateApplication();
		if (gGameApp)
			gGameApp->MyInit();
	}
	Push(EVENT_BECAME_ACTIVE);
}

void AppDelegate::ApplicationWillResignActive()
{
	Push(EVENT_WILL_RESIGN_ACTIVE);
}

void AppDelegate::ApplicationDidEnterBackground()
{
	Push(EVENT_DID_ENTER_BACKGROUND);
}

void AppDelegate::ApplicationWillEnterForeground()
{
	Push(EVENT_WILL_ENTER_FOREGROUND);
}

void AppDelegate::ApplicationWillTerminate()
{
	mObservingOrientation = false;
	Push(EVENT_WILL_TERMINATE);
}

void AppDelegate::ApplicationDidReceiveMemoryWarning()
{
	Push(EVENT_MEMORY_WARNING);
}

void AppDelegate::DidRotate(int orientation)
{
	if (!mObservingOrientation)
		return;
	// The orientation number is itself the event code, so a value outside this range could pass
	// for some other event.
	if (orientation < 0 || orientation > int(EVENT_ORIENTATION_LAST))
	{
		Console::Println("ignored device orientation %d", orientation);
		return;
	}
	Push(Event(orientation));
}

void AppDelegate::InitView(CreationSettings* settings)
{
	const host::SHostScreen& screen = host::Host::Get().Screen();
	mWindow.width = screen.pointsWidth;
	mWindow.height = screen.pointsHeight;
	if (!mMainView)
		mMainView = NewEaglView();
	// Has to be set before InitWithFrame, which reads it to choose the kind of frame timer. Null
	// settings turn the display link off.
	gUseDisplayLink = settings && settings->iphoneUseDisplayLink;
	if (mMainView)
	{
		mMainView->SetCreationSettings(settings);
		mMainView->InitWithFrame(0.0f, 0.0f, screen.pointsWidth, screen.pointsHeight);
	}
	mWindow.keyAndVisible = true;
	mObservingOrientation = true;
}

EAGLView* AppDelegate::NewEaglView()
{
	return new EAGLView();
}

App* AppDelegate::CreateApplication()
{
	Console::Println("AppDelegate: no application factory; the game's delegate makes the application");
	return nullptr;
}

void AppDelegate::Push(unsigned event)
{
	if (mMainView)
		mMainView->PushEvent(Event(event));
}

int ApplicationMain(int argc, char** argv, AppDelegate& delegate, const host::SHostOptions& options)
{
	CreateGlobals();
	host::Host& h = host::Host::Get();
	h.Configure(options);
	h.SetClock(MakeHostClock());
	return h.Run(&delegate);
}

} // namespace brix
