/*
 * Drives an application from launch to termination: Run launches the delegate, repeats Step until
 * it answers false, then terminates and derives the exit code. Each Step waits for the next timer
 * deadline, gathers input and only then fires due timers, so callbacks see the input of their own
 * pass. Real window input and scripted input end in the same Deliver methods, which turn them into
 * calls on the main view. The run loop's frame count ties the parts together: it selects script
 * entries, enforces the frame limit and stamps saved pictures.
 */
#include "host/Host.h"

#include <SDL.h>
#include <cstdio>

#include "host/HostKeyCodes.h"
#include "host/HostScreenTurn.h"

namespace host
{

Host& Host::Get()
{
	static Host host;
	return host;
}

Host::Host() : mClock(SHostClock::Monotonic()) {}

Host::~Host()
{
	DestroySurface();
}

void Host::Configure(const SHostOptions& options)
{
	mOptions = options;
	mFrameSaver.Configure(mOptions.saveFrames, mOptions.startFolder);
	mScript = HostTouchScript();
	if (!mOptions.touchScriptPrefix.empty())
		mScript.Parse(mOptions.touchScriptPrefix, "(the game's own touches)");
	if (!mOptions.touchScript.empty())
		mScript.Load(mOptions.touchScript.c_str());
}

void Host::Reset()
{
	DestroySurface();
	mOptions = SHostOptions();
	mClock = SHostClock::Monotonic();
	mRunLoop = HostRunLoop();
	mView = nullptr;
	mDelegate = nullptr;
	mAccelerometer = HostAccelerometer();
	mScript = HostTouchScript();
	// DeliverScriptedInput and DeliverScriptedTouches skip ticks not above these marks, so marks
	// kept from an earlier run would swallow the first scripted ticks of the next.
	mScriptedTick = 0;
	mScriptedInputTick = 0;
	mPresents = 0;
	mFrameSaver.Configure({});
	mQuit = false;
	mMouseDown = false;
	mWheelButtonDown = -1;
	mBeforeTick = nullptr;
	mBeforeTickUser = nullptr;
}

int Host::ScheduleTimer(double seconds, bool repeats, bool isFrameTimer, HostRunLoop::TimerFn fn, void* user)
{
	// The negated comparison also refuses NaN, which a plain seconds < 0.0 would let through. The
	// upper bound keeps the nanosecond conversion far inside 64 bits.
	if (!(seconds >= 0.0) || seconds > 3600.0)
	{
		std::fprintf(stderr, "host: refused a timer of %f s\n", seconds);
		return HostRunLoop::kInvalidTimer;
	}
	// Adding 0.5 rounds to the nearest nanosecond: 1/60 s is 16666666.67 ns and becomes 16666667.
	return mRunLoop.AddTimer(Now(), uint64_t(seconds * 1e9 + 0.5), repeats, isFrameTimer, fn, user);
}

HostSurface* Host::CreateSurface(const SHostSurfaceConfig& config)
{
	DestroySurface();
	mSurface.reset(HostSurface::Create(config, mOptions.headless));
	mFrameSaver.SurfaceReplaced();
	return mSurface.get();
}

void Host::DestroySurface()
{
	mSurface.reset();
}

bool Host::Present()
{
	if (!mSurface)
		return false;
	++mPresents;
	// The overlay is drawn before the saver reads the image, so pictures include it, and both come
	// before the swap, after which the back buffer's content is no longer defined.
	if (mOverlay != nullptr && mOverlay->IsShowing())
		mOverlay->Draw(mSurface->Width(), mSurface->Height());
	mFrameSaver.Presented(*mSurface, FrameCount());
	return mSurface->SwapBuffers();
}

bool Host::Launch(IHostAppDelegate* delegate)
{
	mDelegate = delegate;
	if (!mDelegate)
	{
		std::fprintf(stderr, "host: no application delegate\n");
		return false;
	}
	if (!mDelegate->DidFinishLaunchingWithOptions())
	{
		std::fprintf(stderr, "host: the application did not finish launching\n");
		return false;
	}
	mDelegate->ApplicationDidBecomeActive();
	// The window was made key and visible during activation: its views are laid out next.
	if (mView)
		mView->LayoutSubviews();
	return true;
}

void Host::Terminate()
{
	if (!mDelegate)
		return;
	mDelegate->ApplicationWillResignActive();
	mDelegate->ApplicationDidEnterBackground();
	mDelegate->ApplicationWillTerminate();
	mDelegate = nullptr;
}

bool Host::Step()
{
	if (mQuit)
		return false;
	// A negative limit means no limit; with a limit of 0 the loop ends before its first tick.
	if (mOptions.maxFrames >= 0 && FrameCount() >= mOptions.maxFrames)
		return false;
	const uint64_t deadline = mRunLoop.NextDeadline();
	// Input is taken only after the wait, so without a timer nothing could ever wake the loop
	// again.
	if (deadline == UINT64_MAX)
	{
		std::fprintf(stderr, "host: no timer left to run\n");
		return false;
	}
	mClock.waitUntil(mClock.user, deadline);
	if (mBeforeTick != nullptr)
		mBeforeTick(mBeforeTickUser);
	// The order matters. A wheel button pressed in the last pass is released before new input can
	// press it again, and scripted input is pushed before the pump so that its SDL events arrive
	// in this same pass. The tick passed on is the one about to run: with a frame count of 0 the
	// script's tick 1 is delivered.
	ReleaseWheelStep();
	DeliverScriptedInput(FrameCount() + 1);
	PumpWindowEvents();
	DeliverScriptedTouches(FrameCount() + 1);
	const int presents = mPresents;
	if (mRunLoop.FireDue(Now()) > 0 && mSurface)
	{
		// The overlay is shown on its own while the game draws nothing under it; once it has gone,
		// its last picture is cleared away rather than left in the game's frame.
		const bool overlayShowing = mOverlay != nullptr && mOverlay->IsShowing();
		if (presents == mPresents && overlayShowing)
			Present();
		else if (presents == mPresents && mOverlayWasShowing && mOverlay != nullptr)
		{
			mOverlay->Clear(mSurface->Width(), mSurface->Height());
			Present();
		}
		mOverlayWasShowing = overlayShowing;
		mFrameSaver.TickEnded(*mSurface, FrameCount());
	}
	// A quit read from the window in this pass still lets the due timers fire before the loop
	// ends.
	return !mQuit;
}

int Host::Run(IHostAppDelegate* delegate)
{
	if (!Launch(delegate))
		return 1;
	while (Step())
	{
	}
	Terminate();
	return mFrameSaver.Finish() ? 0 : 1;
}

void Host::DeliverScriptedTouches(int tick)
{
	if (tick <= mScriptedTick || (mScript.Size() == 0 && mScript.TiltCount() == 0))
		return;
	// If the frame count does not move, the next Step asks for the same tick again; the mark keeps
	// its touches from being sent twice.
	mScriptedTick = tick;
	// The reading is handed over every tick, so it holds whenever the accelerometer is on.
	HostTouchScript::STilt tilt;
	if (mScript.TiltForTick(tick, tilt))
		mAccelerometer.Feed(tilt.x, tilt.y, tilt.z);
	for (const HostTouchScript::SEntry& e : mScript.EntriesForTick(tick))
		DeliverTouch(e.phase, e.touch);
}

void Host::DeliverTouch(HostTouchScript::E_PHASE phase, const SHostTouch& touch)
{
	if (!mView)
		return;
	switch (phase)
	{
	case HostTouchScript::EP_BEGAN: mView->TouchesBegan(&touch, 1); break;
	case HostTouchScript::EP_MOVED: mView->TouchesMoved(&touch, 1); break;
	case HostTouchScript::EP_ENDED: mView->TouchesEnded(&touch, 1); break;
	default: mView->TouchesCancelled(&touch, 1); break;
	}
}

void Host::DeliverScriptedInput(int tick)
{
	if (tick <= mScriptedInputTick || mScript.InputCount() == 0)
		return;
	// Separate from mScriptedTick because Step delivers the input and the touches of one tick in
	// two calls; with a shared mark the second call would return at once.
	mScriptedInputTick = tick;
	const bool window = mSurface && mSurface->UsesSdlEvents();
	for (const HostTouchScript::SInput& in : mScript.InputsForTick(tick))
	{
		if (window)
		{
			PushSdlInput(in);
			continue;
		}
		switch (in.kind)
		{
		case HostTouchScript::EI_KEYDOWN:
		case HostTouchScript::EI_KEYUP: DeliverKey(in.value, in.kind == HostTouchScript::EI_KEYDOWN); break;
		case HostTouchScript::EI_MOUSEDOWN:
		case HostTouchScript::EI_MOUSEUP: DeliverMouse(in.x, in.y, 0, in.kind == HostTouchScript::EI_MOUSEDOWN); break;
		case HostTouchScript::EI_MOUSEMOVE: DeliverMouse(in.x, in.y, -1, false); break;
		default: DeliverWheel(in.value); break;
		}
	}
}

void Host::PushSdlInput(const HostTouchScript::SInput& in)
{
	// Points become the upright window's pixels, as a real mouse gives them.
	float wx = 0.0f, wy = 0.0f;
	SHostScreenTurn::PortraitToUpright(in.x, in.y, mOptions.screen.pointsWidth, mOptions.screen.pointsHeight,
									   float(mSurface->Height()), float(mSurface->Width()), wx, wy);
	const int x = int(wx + 0.5f);
	const int y = int(wy + 0.5f);
	SDL_Event ev;
	// The pump depends on these zeros: which must not be SDL_TOUCH_MOUSEID, or mouse events would
	// be dropped as finger duplicates, and repeat must be 0, or key presses would be ignored.
	SDL_zero(ev);
	switch (in.kind)
	{
	case HostTouchScript::EI_KEYDOWN:
	case HostTouchScript::EI_KEYUP:
		ev.type = in.kind == HostTouchScript::EI_KEYDOWN ? SDL_KEYDOWN : SDL_KEYUP;
		ev.key.state = in.kind == HostTouchScript::EI_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
		ev.key.keysym.sym = SDL_Keycode(SdlKeyOfCode(in.value));
		ev.key.keysym.scancode = SDL_GetScancodeFromKey(ev.key.keysym.sym);
		break;
	case HostTouchScript::EI_MOUSEDOWN:
	case HostTouchScript::EI_MOUSEUP:
		ev.type = in.kind == HostTouchScript::EI_MOUSEDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
		ev.button.button = SDL_BUTTON_LEFT;
		ev.button.state = in.kind == HostTouchScript::EI_MOUSEDOWN ? SDL_PRESSED : SDL_RELEASED;
		ev.button.clicks = 1;
		ev.button.x = x;
		ev.button.y = y;
		break;
	case HostTouchScript::EI_MOUSEMOVE:
		ev.type = SDL_MOUSEMOTION;
		ev.motion.state = mMouseDown ? SDL_BUTTON_LMASK : 0;
		ev.motion.x = x;
		ev.motion.y = y;
		break;
	default:
		ev.type = SDL_MOUSEWHEEL;
		ev.wheel.y = in.value;
		ev.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
		break;
	}
	if (SDL_PushEvent(&ev) < 0)
		std::fprintf(stderr, "host: a scripted %s could not be queued: %s\n", HostTouchScript::InputNames[in.kind],
					 SDL_GetError());
}

void Host::DeliverKey(int code, bool down)
{
	if (mView && code >= 0)
		mView->KeyChanged(code, down);
}

void Host::DeliverMouse(float x, float y, int button, bool down)
{
	const SHostTouch t{1, x, y, 1};
	if (mView)
	{
		// The position goes first, so the view already knows where the mouse is when the button
		// change arrives.
		mView->MouseMoved(t.x, t.y);
		if (button >= 0)
			mView->MouseButtonChanged(button, down);
	}
	// Only the left button is also the phone's finger.
	if (button > 0)
		return;
	// mMouseDown pairs the touches: down, down, up gives one began and one ended, and a release
	// with no press before it gives none.
	if (button == 0 && down && !mMouseDown)
	{
		mMouseDown = true;
		DeliverTouch(HostTouchScript::EP_BEGAN, t);
	}
	else if (button == 0 && !down && mMouseDown)
	{
		mMouseDown = false;
		DeliverTouch(HostTouchScript::EP_ENDED, t);
	}
	else if (button < 0 && mMouseDown)
		DeliverTouch(HostTouchScript::EP_MOVED, t);
}

void Host::DeliverWheel(int step)
{
	if (step == 0 || !mView)
		return;
	// Two steps in one pass become two presses, the first released here. Only the sign of the step
	// counts, so a step of 3 is still one press.
	if (mWheelButtonDown >= 0)
		mView->MouseButtonChanged(mWheelButtonDown, false);
	mWheelButtonDown = step > 0 ? kMouseWheelUpButton : kMouseWheelDownButton;
	mView->MouseButtonChanged(mWheelButtonDown, true);
}

void Host::ReleaseWheelStep()
{
	if (mWheelButtonDown >= 0 && mView)
		mView->MouseButtonChanged(mWheelButtonDown, false);
	// Cleared even without a view, so a view attached later gets no release for a press it never
	// saw.
	mWheelButtonDown = -1;
}

void Host::PumpWindowEvents()
{
	if (!mSurface || !mSurface->UsesSdlEvents())
		return;
	// The upright window's pixels become the portrait screen's points, as the phone reports touch
	// locations. The window holds the screen's points at the scale the view set-up chose, which is
	// not always the screen's own (a tablet, or a scaled screen that is not 3:2, draws at scale 1).
	const float w = mOptions.screen.pointsWidth;
	const float h = mOptions.screen.pointsHeight;
	// Width and height trade places because the window shows the surface turned: a surface 320
	// wide and 480 high fills a window 480 wide and 320 high.
	const float windowWidth = float(mSurface->Height());
	const float windowHeight = float(mSurface->Width());
	auto toPoints = [&](float ux, float uy, float uw, float uh, float& px, float& py) {
		SHostScreenTurn::UprightToPortrait(ux, uy, uw, uh, w, h, px, py);
	};
	SDL_Event ev;
	while (SDL_PollEvent(&ev))
	{
		switch (ev.type)
		{
		case SDL_QUIT:
			mQuit = true;
			break;
		case SDL_MOUSEWHEEL:
			if (ev.wheel.which != SDL_TOUCH_MOUSEID)
				DeliverWheel(ev.wheel.y);
			break;
		case SDL_MOUSEBUTTONDOWN:
		case SDL_MOUSEBUTTONUP:
		case SDL_MOUSEMOTION:
		{
			if (ev.type == SDL_MOUSEMOTION ? ev.motion.which == SDL_TOUCH_MOUSEID : ev.button.which == SDL_TOUCH_MOUSEID)
				break; // fingers arrive as their own events
			const int x = ev.type == SDL_MOUSEMOTION ? ev.motion.x : ev.button.x;
			const int y = ev.type == SDL_MOUSEMOTION ? ev.motion.y : ev.button.y;
			const int button = ev.type == SDL_MOUSEMOTION ? -1 : MouseButtonIndex(ev.button.button);
			// A button the framework has no index for still moves the mouse, and is no finger.
			if (ev.type != SDL_MOUSEMOTION && button < 0)
			{
				// DeliverMouse takes -1 as plain motion and would drag the finger while the left
				// button is held, so only the mouse is moved here.
				float px = 0.0f, py = 0.0f;
				toPoints(float(x), float(y), windowWidth, windowHeight, px, py);
				if (mView)
					mView->MouseMoved(px, py);
				break;
			}
			float px = 0.0f, py = 0.0f;
			toPoints(float(x), float(y), windowWidth, windowHeight, px, py);
			DeliverMouse(px, py, button, ev.type == SDL_MOUSEBUTTONDOWN);
			break;
		}
		case SDL_FINGERDOWN:
		case SDL_FINGERMOTION:
		case SDL_FINGERUP:
		{
			// Identity 1 is the mouse; fingers start at 2.
			SHostTouch t{uint32_t(ev.tfinger.fingerId) + 2u, 0.0f, 0.0f, 1};
			// SDL gives finger positions as fractions of the window, from 0 to 1, so the extent is
			// 1 by 1 instead of pixels.
			toPoints(ev.tfinger.x, ev.tfinger.y, 1.0f, 1.0f, t.x, t.y);
			HostTouchScript::E_PHASE phase = ev.type == SDL_FINGERDOWN   ? HostTouchScript::EP_BEGAN
											 : ev.type == SDL_FINGERUP ? HostTouchScript::EP_ENDED
																	   : HostTouchScript::EP_MOVED;
			DeliverTouch(phase, t);
			break;
		}
		case SDL_KEYDOWN:
		case SDL_KEYUP:
			// Every run's keys reach the view; the game keeps its debug bindings to --debug-input.
			if (!ev.key.repeat)
				DeliverKey(VirtualKeyCode(int(ev.key.keysym.sym)), ev.type == SDL_KEYDOWN);
			break;
		default:
			break;
		}
	}
}

} // namespace host
