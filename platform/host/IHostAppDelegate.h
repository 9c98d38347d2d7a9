#ifndef PLATFORM_HOST_IHOSTAPPDELEGATE_H
#define PLATFORM_HOST_IHOSTAPPDELEGATE_H

namespace host
{

//! The application delegate as the host's loop calls it, in the phone's order: finish launching,
//! become active; at the end resign active, enter the background, terminate.
class IHostAppDelegate
{
public:
	virtual ~IHostAppDelegate() = default;

	virtual bool DidFinishLaunchingWithOptions() = 0;
	virtual void ApplicationDidBecomeActive() = 0;
	virtual void ApplicationWillResignActive() = 0;
	virtual void ApplicationDidEnterBackground() = 0;
	virtual void ApplicationWillEnterForeground() = 0;
	virtual void ApplicationWillTerminate() = 0;
	virtual void ApplicationDidReceiveMemoryWarning() = 0;
	//! The device orientation changed to the given value (0 to 6).
	virtual void DidRotate(int orientation) = 0;
};

} // namespace host

#endif
