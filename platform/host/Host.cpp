#include "host/Host.h"

#include <SDL.h>
#include <cstdio>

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
	mScriptedTick = 0;
	mPresents = 0;
	mFrameSaver.Configure({});
	mQuit = false;
	mMouseDown = false;
	mBeforeTick = nullptr;
	mBeforeTickUser = nullptr;
}

int Host::ScheduleTimer(double seconds, bool repeats, bool isFrameTimer, HostRunLoop::TimerFn fn, void* user)
{
	if (!(seconds >= 0.0) || seconds > 3600.0)
	{
		std::fprintf(stderr, "host: refused a timer of %f s\n", seconds);
		return HostRunLoop::kInvalidTimer;
	}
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
	if (mOptions.maxFrames >= 0 && FrameCount() >= mOptions.maxFrames)
		return false;
	const uint64_t deadline = mRunLoop.NextDeadline();
	if (deadline == UINT64_MAX)
	{
		std::fprintf(stderr, "host: no timer left to run\n");
		return false;
	}
	mClock.waitUntil(mClock.user, deadline);
	if (mBeforeTick != nullptr)
		mBeforeTick(mBeforeTickUser);
	PumpWindowEvents();
	DeliverScriptedTouches(FrameCount() + 1);
	if (mRunLoop.FireDue(Now()) > 0 && mSurface)
		mFrameSaver.TickEnded(*mSurface, FrameCount());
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
	if (tick <= mScriptedTick || mScript.Size() == 0)
		return;
	mScriptedTick = tick;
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

void Host::PumpWindowEvents()
{
	if (!mSurface || !mSurface->UsesSdlEvents())
		return;
	// Window pixels become points, as the phone reports touch locations. The window holds the
	// screen's points at the scale the view set-up chose, which is not always the screen's own
	// (a tablet, or a scaled screen that is not 3:2, draws at scale 1).
	const float w = mOptions.screen.pointsWidth;
	const float h = mOptions.screen.pointsHeight;
	const float toPointsX = mSurface->Width() > 0 ? w / float(mSurface->Width()) : 1.0f;
	const float toPointsY = mSurface->Height() > 0 ? h / float(mSurface->Height()) : 1.0f;
	SDL_Event ev;
	while (SDL_PollEvent(&ev))
	{
		switch (ev.type)
		{
		case SDL_QUIT:
			mQuit = true;
			break;
		case SDL_MOUSEBUTTONDOWN:
		case SDL_MOUSEBUTTONUP:
		case SDL_MOUSEMOTION:
		{
			if (ev.type == SDL_MOUSEMOTION ? ev.motion.which == SDL_TOUCH_MOUSEID : ev.button.which == SDL_TOUCH_MOUSEID)
				break; // fingers arrive as their own events
			if (ev.type != SDL_MOUSEMOTION && ev.button.button != SDL_BUTTON_LEFT)
				break;
			int x = ev.type == SDL_MOUSEMOTION ? ev.motion.x : ev.button.x;
			int y = ev.type == SDL_MOUSEMOTION ? ev.motion.y : ev.button.y;
			SHostTouch t{1, float(x) * toPointsX, float(y) * toPointsY, 1};
			if (ev.type == SDL_MOUSEBUTTONDOWN && !mMouseDown)
			{
				mMouseDown = true;
				DeliverTouch(HostTouchScript::EP_BEGAN, t);
			}
			else if (ev.type == SDL_MOUSEBUTTONUP && mMouseDown)
			{
				mMouseDown = false;
				DeliverTouch(HostTouchScript::EP_ENDED, t);
			}
			else if (ev.type == SDL_MOUSEMOTION && mMouseDown)
				DeliverTouch(HostTouchScript::EP_MOVED, t);
			break;
		}
		case SDL_FINGERDOWN:
		case SDL_FINGERMOTION:
		case SDL_FINGERUP:
		{
			// Identity 1 is the mouse; fingers start at 2.
			SHostTouch t{uint32_t(ev.tfinger.fingerId) + 2u, ev.tfinger.x * w, ev.tfinger.y * h, 1};
			HostTouchScript::E_PHASE phase = ev.type == SDL_FINGERDOWN   ? HostTouchScript::EP_BEGAN
											 : ev.type == SDL_FINGERUP ? HostTouchScript::EP_ENDED
																	   : HostTouchScript::EP_MOVED;
			DeliverTouch(phase, t);
			break;
		}
		case SDL_KEYDOWN:
		case SDL_KEYUP:
			if (mOptions.debugInput && mView && !ev.key.repeat)
				mView->KeyChanged(int(ev.key.keysym.sym), ev.type == SDL_KEYDOWN);
			break;
		default:
			break;
		}
	}
}

} // namespace host
