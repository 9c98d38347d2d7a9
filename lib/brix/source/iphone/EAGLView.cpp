/*
 * Connects the host's window to the application. InitWithFrame registers the view and schedules a
 * timer whose callback sets up GL and starts the frames, and each frame updates the application.
 * Life-cycle events go straight to the application, while other events wait in a ring until
 * PopEvent takes them. Touches are converted to pixels and put in the ring kept in the globals,
 * under that ring's own mutex.
 */
#include "brix/EAGLView.h"

#include <cmath>

#include "brix/App.h"
#include "brix/Assert.h"
#include "brix/Console.h"
#include "brix/Globals.h"
#include "host/Host.h"

namespace brix
{
namespace
{

EAGLView* gMainView = nullptr;

// Cuts toward zero and clamps: 10.7 points at scale 2 give 21, and 20000 points at scale 2 give
// 32767.
int16_t ToPixel(float points, float scale)
{
	// Out-of-range floats must not reach the 16-bit conversion.
	float v = std::trunc(points * scale);
	// Negated so that NaN, which fails every ordered comparison, ends here too.
	if (!(v >= -32768.0f))
		return -32768;
	if (v > 32767.0f)
		return 32767;
	return int16_t(v);
}

} // namespace

EAGLView::EAGLView() = default;

EAGLView::~EAGLView()
{
	host::Host& h = host::Host::Get();
	// A timer left pending would call OnInitTimer with a pointer to a destroyed view.
	if (initTimer >= 0)
		h.InvalidateTimer(initTimer);
	if (h.MainView() == this)
		h.SetMainView(nullptr);
	if (gMainView == this)
		gMainView = nullptr;
	StopAnimation();
}

EAGLView* EAGLView::GetMainView()
{
	return gMainView;
}

bool EAGLView::InitWithFrame(float x, float y, float width, float height)
{
	GenericGLView::InitWithFrame(x, y, width, height);
	BRIX_ASSERT_MSG(!gMainView || gMainView == this, "a second EAGLView was made");
	gMainView = this;
	// Taken from the globals at this moment. While it is null, DrawView does nothing and
	// life-cycle events are queued like the others.
	mUserApp = gGlobals ? gGlobals->app : nullptr;
	host::Host& h = host::Host::Get();
	h.SetMainView(this);
	// GL set-up waits for this timer, so no surface exists yet when InitWithFrame returns.
	initTimer = h.ScheduleTimer(1.0 / 60.0, false, false, &OnInitTimer, this);
	return true;
}

void EAGLView::OnInitTimer(void* self)
{
	EAGLView* view = static_cast<EAGLView*>(self);
	// The timer has fired, so the destructor must not cancel its number any more.
	view->initTimer = -1;
	view->InitUserApp();
}

void EAGLView::InitUserApp()
{
	firstResponder = true;
	// InitGl has to come first, because StartAnimation returns at once until it has run.
	InitGl();
	StartAnimation();
}

void EAGLView::DrawView()
{
	if (mUserApp)
		mUserApp->Update();
}

void EAGLView::PushEvent(Event e)
{
	ScopedLock lock(mEventsMutex);
	if (mUserApp && IsLifeCycleEvent(e))
	{
		// This overtakes events still in the ring and runs with the events mutex held.
		mUserApp->HandleEvent(e, nullptr);
		return;
	}
	// A full ring gives up its oldest event, so the newest one always gets in.
	if (mSize == kEventCapacity)
	{
		const Event old = mArray[mHead];
		Console::Println("event queue full, dropped %s event 0x%x", GetEventName(old), old);
		mHead = (mHead + 1) % kEventCapacity;
		--mSize;
	}
	// mHead is the oldest entry, and mHead + mSize, wrapped, is the first free slot. If the
	// capacity were 4, head 3 and size 2 would put the next event in slot 1.
	mArray[(mHead + mSize) % kEventCapacity] = e;
	++mSize;
}

bool EAGLView::PopEvent(Event& out)
{
	ScopedLock lock(mEventsMutex);
	if (mSize == 0)
		return false;
	out = mArray[mHead];
	mHead = (mHead + 1) % kEventCapacity;
	--mSize;
	return true;
}

Event EAGLView::PopEvent()
{
	Event e = 0;
	// 0 stands for an empty ring but can also be a queued event, since DidRotate accepts
	// orientation 0. The bool form tells the two apart.
	return PopEvent(e) ? e : 0;
}

unsigned EAGLView::GetEventCount()
{
	ScopedLock lock(mEventsMutex);
	return mSize;
}

void EAGLView::AddTouches(int type, const host::SHostTouch* touches, int count)
{
	for (int i = 0; touches && i < count; ++i)
		AddTouch(type, touches[i].id, touches[i].tapCount, touches[i].x, touches[i].y);
}

void EAGLView::TouchesBegan(const host::SHostTouch* touches, int count)
{
	AddTouches(0, touches, count);
}

void EAGLView::TouchesMoved(const host::SHostTouch* touches, int count)
{
	AddTouches(1, touches, count);
}

void EAGLView::TouchesEnded(const host::SHostTouch* touches, int count)
{
	AddTouches(3, touches, count);
}

void EAGLView::TouchesCancelled(const host::SHostTouch* touches, int count)
{
	// Recorded with type 3 like an ended touch, so readers of the ring see no difference.
	TouchesEnded(touches, count);
}

void EAGLView::KeyChanged(int key, bool down)
{
	// Debug input only: the host sends the framework's virtual codes, which from the space on map
	// onto the 96 slots.
	if (!mUserApp || key < 32 || key >= 32 + int(Keyboard::kKeyCount))
		return;
	// Code 32 is slot 0, so code 65 goes to slot 33.
	mUserApp->GetInputMgr().GetKeyboard()->SetKey(unsigned(key - 32), down);
}

void EAGLView::MouseMoved(float x, float y)
{
	if (!mUserApp)
		return;
	float scale = mUserApp->GetAppSettings().screenScale;
	if (!(scale > 0.0f))
		scale = 1.0f;
	mUserApp->GetInputMgr().GetMouse()->SetCursor(ToPixel(x, scale), ToPixel(y, scale));
}

void EAGLView::MouseButtonChanged(int button, bool down)
{
	if (!mUserApp || button < 0)
		return;
	mUserApp->GetInputMgr().GetMouse()->SetButton(unsigned(button), down);
}

// Needs no view and returns false only when there are no globals. Without an application the scale
// is 1, so points count as pixels.
bool AddTouch(int type, unsigned id, int tapCount, float x, float y)
{
	Globals* globals = gGlobals;
	if (!globals)
		return false;
	float scale = globals->app ? globals->app->GetAppSettings().screenScale : 1.0f;
	if (!(scale > 0.0f))
		scale = 1.0f; // before Init the settings hold no scale yet
	TouchRecord r{type, id, tapCount, ToPixel(x, scale), ToPixel(y, scale)};
	ScopedLock lock(globals->touchMutex);
	globals->touchRing.Push(r);
	return true;
}

} // namespace brix
