#ifndef BRIX_APPDELEGATE_H
#define BRIX_APPDELEGATE_H

#include "brix/CreationSettings.h"
#include "host/HostOptions.h"
#include "host/IHostAppDelegate.h"

namespace brix
{

class App;
class EAGLView;

//! The application delegate: makes the application on the first activation, the window and main
//! view when the application's Init asks for them, and turns the platform's notifications into
//! events for the main view. The game derives its own delegate and answers its application and
//! view through CreateApplication and NewEaglView.
class AppDelegate : public host::IHostAppDelegate
{
public:
	//! The window: the screen's bounds in points, shown once made key and visible.
	struct Window
	{
		float width = 0.0f;
		float height = 0.0f;
		bool keyAndVisible = false;
	};

	AppDelegate() = default;
	//! Releases the view.
	~AppDelegate() override;

	AppDelegate(const AppDelegate&) = delete;
	AppDelegate& operator=(const AppDelegate&) = delete;

	//! Stores the delegate in gAppDelegate and answers true; nothing else happens at launch.
	bool DidFinishLaunchingWithOptions() override;
	//! The first time: makes the application and runs its MyInit. Always pushes "became active".
	void ApplicationDidBecomeActive() override;
	void ApplicationWillResignActive() override;
	void ApplicationDidEnterBackground() override;
	void ApplicationWillEnterForeground() override;
	//! Stops the orientation notifications and pushes "will terminate".
	void ApplicationWillTerminate() override;
	void ApplicationDidReceiveMemoryWarning() override;
	//! Pushes the orientation while orientation notifications are on.
	void DidRotate(int orientation) override;

	//! Makes the window and the main view with the settings, shows the window and starts the
	//! orientation notifications.
	virtual void InitView(CreationSettings* settings);
	//! A new, not yet set up main view; the game answers its own.
	virtual EAGLView* NewEaglView();
	//! The game's application; the base answers null with a console line.
	virtual App* CreateApplication();

	EAGLView* GetMainView() const { return mMainView; }
	const Window& GetWindow() const { return mWindow; }
	bool IsObservingOrientation() const { return mObservingOrientation; }

protected:
	Window mWindow;
	EAGLView* mMainView = nullptr;
	bool mObservingOrientation = false;

private:
	void Push(unsigned event);
};

extern AppDelegate* gAppDelegate;
extern App* gGameApp;
extern bool gUseDisplayLink;

//! The process entry's work: makes the globals, configures the host with the options and runs its
//! loop with the delegate (launch, frames, termination). Answers the exit code.
int ApplicationMain(int argc, char** argv, AppDelegate& delegate, const host::SHostOptions& options);

} // namespace brix

#endif
