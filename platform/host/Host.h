#ifndef PLATFORM_HOST_HOST_H
#define PLATFORM_HOST_HOST_H

#include <cstdint>
#include <memory>
#include <vector>

#include "host/HostAccelerometer.h"
#include "host/HostClock.h"
#include "host/HostFrameSaver.h"
#include "host/HostOptions.h"
#include "host/HostRunLoop.h"
#include "host/HostSurface.h"
#include "host/HostTouchScript.h"
#include "host/IHostAppDelegate.h"
#include "host/IHostScreenOverlay.h"
#include "host/IHostView.h"

namespace host
{

//! The phone's application loop on Linux, one per process: it calls the application delegate in
//! the phone's order (finish launching, become active, lay out the main view; at the end resign
//! active, enter the background, terminate), runs the main run loop's timers on its clock, turns
//! mouse, finger and scripted events into touches for the main view (and a window's mouse into
//! the framework mouse), owns the drawing surface,
//! and saves the screen of the frame ticks the options name as PNG. Main thread only.
class Host
{
public:
	static Host& Get();

	//! Options and the screen it stands for; call before Launch.
	void Configure(const SHostOptions& options);
	const SHostOptions& Options() const { return mOptions; }
	const SHostScreen& Screen() const { return mOptions.screen; }

	//! The clock of the run loop (monotonic unless replaced).
	void SetClock(const SHostClock& clock) { mClock = clock; }
	uint64_t Now() const { return mClock.now(mClock.user); }
	//! Runs before every tick once the clock has reached it (null: nothing). A virtual clock
	//! cannot see work on other threads, so a run on one waits here for that work.
	void SetBeforeTick(void (*fn)(void* user), void* user)
	{
		mBeforeTick = fn;
		mBeforeTickUser = user;
	}

	//! Timers of the main run loop, as the phone's repeating and one-shot timers.
	int ScheduleTimer(double seconds, bool repeats, bool isFrameTimer, HostRunLoop::TimerFn fn, void* user);
	void InvalidateTimer(int id) { mRunLoop.Invalidate(id); }
	HostRunLoop& RunLoop() { return mRunLoop; }

	//! Makes the drawing surface with a current context (replacing any earlier one); null on failure.
	HostSurface* CreateSurface(const SHostSurfaceConfig& config);
	HostSurface* Surface() const { return mSurface.get(); }
	void DestroySurface();

	//! Shows the frame; while pictures the options ask for wait, it first reads the image.
	bool Present();
	int PresentCount() const { return mPresents; }
	//! What is shown over the GL view (null: nothing); it must outlive its setting.
	void SetScreenOverlay(IHostScreenOverlay* overlay) { mOverlay = overlay; }
	//! The pictures the options asked for and what became of each.
	const HostFrameSaver& FrameSaver() const { return mFrameSaver; }

	//! The view that receives layout and touches; null detaches it.
	void SetMainView(IHostView* view) { mView = view; }
	IHostView* MainView() const { return mView; }

	HostAccelerometer& Accelerometer() { return mAccelerometer; }

	//! Launches: finish launching, become active, then lays out the main view when there is one.
	bool Launch(IHostAppDelegate* delegate);
	//! One pass of the run loop: wait for the next timer, take window and scripted events, fire
	//! what is due. False once the loop should end (frame limit, window closed, nothing to run).
	bool Step();
	//! Resign active, enter the background, terminate.
	void Terminate();
	//! Launch, Step until the end, Terminate. Answers the process exit code: 0 when all went well,
	//! 1 when launching failed or a picture the options asked for was not written.
	int Run(IHostAppDelegate* delegate);

	void RequestQuit() { mQuit = true; }
	int FrameCount() const { return mRunLoop.FrameCount(); }

	//! Back to a fresh host (no timers, surface, view or delegate; monotonic clock); for tests.
	void Reset();

private:
	Host();
	~Host();

	void PumpWindowEvents();
	void DeliverScriptedTouches(int tick);
	void DeliverTouch(HostTouchScript::E_PHASE phase, const SHostTouch& touch);
	//! The script's key and mouse lines of a tick: pushed as SDL events in a window, so that they
	//! take the window's path, else handed on as that path would.
	void DeliverScriptedInput(int tick);
	void PushSdlInput(const HostTouchScript::SInput& input);
	void DeliverKey(int code, bool down);
	//! The mouse at a point of the view: a button change (-1 none), and the left button as the
	//! finger with identity 1.
	void DeliverMouse(float x, float y, int button, bool down);
	void DeliverWheel(int step);
	//! A wheel step is a button held for one tick: released at the start of the next.
	void ReleaseWheelStep();

	SHostOptions mOptions;
	SHostClock mClock;
	HostRunLoop mRunLoop;
	std::unique_ptr<HostSurface> mSurface;
	IHostView* mView = nullptr;
	IHostAppDelegate* mDelegate = nullptr;
	HostAccelerometer mAccelerometer;
	HostTouchScript mScript;
	int mScriptedTick = 0;     // last tick whose scripted touches were delivered
	int mScriptedInputTick = 0; // last tick whose scripted keys and mouse were delivered
	int mPresents = 0;
	IHostScreenOverlay* mOverlay = nullptr;
	bool mOverlayWasShowing = false;   // shown on the last tick that fired timers
	HostFrameSaver mFrameSaver;
	bool mQuit = false;
	bool mMouseDown = false;
	int mWheelButtonDown = -1; // the wheel step held since the last pump, -1 none
	void (*mBeforeTick)(void* user) = nullptr;
	void* mBeforeTickUser = nullptr;
};

} // namespace host

#endif
