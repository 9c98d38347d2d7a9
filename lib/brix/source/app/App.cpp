/*
 * Ties the application object to the view, the input manager and the asynchronous reads.
 * Construction publishes the object through the globals, and MyInit passes the stored creation
 * settings to Init, which sets up the view. Each Update then hands out the view's queued events,
 * moves input forward and dispatches finished reads, in that order.
 */
#include "brix/App.h"

#include <new>

#include "brix/Assert.h"
#include "brix/EAGLView.h"
#include "brix/FileStream.h"
#include "brix/Globals.h"
#include "brix/InitView.h"
#include "iphone/AppImpl.h"

namespace brix
{

bool gEnableProfilerScopes = false;

static_assert(sizeof(App::Impl) <= App::kImplBufferSize, "the platform part must fit its buffer");

App::App(CreationFlag) : mRunning(false), mOrientation(0), mImpl(nullptr)
{
	mCreationSettings.SetDefaults();
	mImpl = new (mImplBuffer) Impl(this);
	Globals* globals = CreateGlobals();
	globals->app = this;
	globals->fs = &mFs;
	mRunning = true;
}

App::~App()
{
	// Placement new built this part inside mImplBuffer, so its destructor is called by hand;
	// delete would try to free memory that belongs to this object.
	mImpl->~ImplAppBase();
	mImpl = nullptr;
	// Clears the globals only while they still point here, so destroying an older app leaves a
	// newer one registered.
	if (gGlobals && gGlobals->app == this)
	{
		gGlobals->app = nullptr;
		gGlobals->fs = nullptr;
	}
}

bool App::Init(CreationSettings& settings)
{
	InitView(settings);
	mAppSettings.screenWidth = unsigned(settings.windowWidth);
	mAppSettings.screenHeight = unsigned(settings.windowHeight);
	mAppSettings.screenScale = settings.screenScale;
	return true;
}

void App::Deinit() {}

void App::Run()
{
	BRIX_ASSERT_MSG(false, "App::Run is not available on this platform: the frame timer drives Update");
}

// Needs an app made with new; the object is gone when this returns.
void App::Destroy()
{
	delete this;
}

bool App::HandleEvent(Event, void*)
{
	return false;
}

void App::Update()
{
	// Orientation 0 is an event like any other: it must not end the pump and strand those behind it.
	if (EAGLView* view = EAGLView::GetMainView())
	{
		Event e = 0;
		while (view->PopEvent(e))
			HandleEvent(e, nullptr);
	}
	mInputManager.UpdateFrame();
	FileStream::DispatchDoneReads();
}

bool App::QueryInfo(const char*, char*, unsigned long&)
{
	return false;
}

void App::BeginProfilerEvent(const char*) {}

void App::EndProfilerEvent() {}

bool App::MyInit()
{
	return Init(mCreationSettings);
}

void App::EnableProfilerEvents(bool enable)
{
	gEnableProfilerScopes = enable;
}

void App::SetOrientation(Orientation orientation)
{
	mImpl->SetOrientation(orientation);
}

// Answers 0 by 0 on every call; the size Init recorded is in mAppSettings.
void App::GetWindowSize(int& width, int& height) const
{
	width = 0;
	height = 0;
}

void App::Present()
{
	if (EAGLView* view = EAGLView::GetMainView())
		view->Flush();
}

void BeginProfilerEvent(const char* name)
{
	if (gGlobals && gGlobals->app)
		gGlobals->app->BeginProfilerEvent(name);
}

void EndProfilerEvent()
{
	if (gGlobals && gGlobals->app)
		gGlobals->app->EndProfilerEvent();
}

} // namespace brix
