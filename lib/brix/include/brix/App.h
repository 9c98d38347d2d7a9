#ifndef BRIX_APP_H
#define BRIX_APP_H

#include "brix/AppSettings.h"
#include "brix/CreationSettings.h"
#include "brix/Event.h"
#include "brix/Fs.h"
#include "brix/InputManager.h"

namespace brix
{

typedef int Orientation;

enum CreationFlag
{
	CREATION_DEFAULT = 0
};

//! Base of the platform half of the application, built inside the application object.
class ImplAppBase
{
public:
	virtual ~ImplAppBase() = default;
	//! Nothing happens on this platform.
	virtual void SetOrientation(Orientation orientation) {}
	//! The device's machine name; the base answers "null".
	virtual const char* GetMachineName() const { return "null"; }
};

//! The framework's application object: input manager, folders, screen metrics, platform handles
//! and creation settings. The game's application derives from it; the platform's delegate makes
//! it on the first activation, and the frame timer calls Update once per tick on the main thread.
class App
{
public:
	class Impl;
	static constexpr unsigned kImplBufferSize = 256;

	//! Sets the creation defaults, builds the input manager, the folders and the platform part, and
	//! becomes the globals' application. The flag is not used on this platform.
	explicit App(CreationFlag flag = CREATION_DEFAULT);
	virtual ~App();

	App(const App&) = delete;
	App& operator=(const App&) = delete;

	//! Makes the view (InitView), then copies its window size and scale into the app settings.
	virtual bool Init(CreationSettings& settings);
	virtual void Deinit();
	//! Not available on this platform: the frame timer drives Update instead (a framework assertion).
	virtual void Run();
	//! Deletes the application.
	virtual void Destroy();
	//! The base answers false.
	virtual bool HandleEvent(Event event, void* data);
	//! Pumps the view's events into HandleEvent, updates the input devices, dispatches done reads.
	virtual void Update();
	//! The base answers false.
	virtual bool QueryInfo(const char* key, char* out, unsigned long& size);
	virtual void BeginProfilerEvent(const char* name);
	virtual void EndProfilerEvent();

	//! Calls the virtual Init with the application's own creation settings.
	bool MyInit();
	//! Sets the switch the asynchronous read thread consults.
	static void EnableProfilerEvents(bool enable);

	PlatformInfo& GetPlatformInfos() { return mPlatformInfo; }
	AppSettings& GetAppSettings() { return mAppSettings; }
	CreationSettings& GetCreationSettings() { return mCreationSettings; }
	InputManager& GetInputMgr() { return mInputManager; }
	Fs& GetFs() { return mFs; }
	Orientation GetOrientation() const { return mOrientation; }
	//! Forwards to the platform part, which does nothing.
	void SetOrientation(Orientation orientation);
	//! Writes 0 and 0 on this platform.
	void GetWindowSize(int& width, int& height) const;
	//! Shows the finished frame through the main view.
	void Present();

	//! False once the application should stop; Run would loop while it is true.
	bool IsRunning() const { return mRunning; }

protected:
	bool mRunning;

private:
	InputManager mInputManager;
	Fs mFs;
	Orientation mOrientation;
	AppSettings mAppSettings;
	PlatformInfo mPlatformInfo;
	CreationSettings mCreationSettings;
	alignas(16) unsigned char mImplBuffer[kImplBufferSize];
	ImplAppBase* mImpl;
};

//! The switch the asynchronous read thread consults before opening a profiler scope.
extern bool gEnableProfilerScopes;

//! Call the application's operations of the same names when the globals and application exist.
void BeginProfilerEvent(const char* name);
void EndProfilerEvent();

} // namespace brix

#endif
