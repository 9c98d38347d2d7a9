/*
 * Holds the drawing surface and the timer that drives the frames. InitWithFrame resets the state
 * and chooses between display link and plain timer, InitGl asks the host for a surface, and
 * StartAnimation schedules the timer whose ticks call DrawView. They have to run in that order,
 * with the creation settings in place before InitGl.
 */
#include "brix/GenericGLView.h"

#include <cstdio>

#include "brix/AppDelegate.h"
#include "brix/Console.h"
#include "host/Host.h"

namespace brix
{
namespace
{

GenericGLView* gGenericInstance = nullptr;

// Numeric comparison of dotted versions, as the system compares them: "3.10" is above "3.1".
bool VersionAtLeast(const char* version, int major, int minor)
{
	int vMajor = 0, vMinor = 0;
	// One number is enough, with the minor part then 0: "4" is at least 3.1, but "3" is not. Null
	// or text without a leading number counts as too old.
	if (!version || std::sscanf(version, "%d.%d", &vMajor, &vMinor) < 1)
		return false;
	return vMajor > major || (vMajor == major && vMinor >= minor);
}

} // namespace

GenericGLView::GenericGLView() = default;

GenericGLView::~GenericGLView()
{
	// The timer goes first, since its callback holds a pointer to this view.
	StopAnimation();
	DestroyFrameBuffer();
	host::Host& h = host::Host::Get();
	// The surface is destroyed only if it is still the host's current one, so a surface made later
	// for another view stays.
	if (context && h.Surface() == context)
		h.DestroySurface();
	context = nullptr;
	if (gGenericInstance == this)
		gGenericInstance = nullptr;
}

GenericGLView* GenericGLView::GenericViewInstance()
{
	return gGenericInstance;
}

bool GenericGLView::InitWithFrame(float x, float y, float width, float height)
{
	gGenericInstance = this;
	const host::SHostScreen& screen = host::Host::Get().Screen();
	frameWidth = width;
	frameHeight = height;
	// A screen that reports no scale counts as one pixel per point.
	contentScaleFactor = screen.hasScale ? screen.scale : 1.0f;
	viewFramebuffer = viewRenderbuffer = depthRenderbuffer = 0;
	backingWidth = backingHeight = 0;
	animating = false;
	// -1 means no timer; StopAnimation takes numbers from 0 up as live ones.
	displayLink = -1;
	animationTimer = -1;
	animationInterval = 1.0 / 60.0;
	// iOS has the display link from 3.1 on; older systems get the plain timer.
	displayLinkSupported = gUseDisplayLink && VersionAtLeast(screen.systemVersion, 3, 1);
	return true;
}

bool GenericGLView::InitGl()
{
	// Set before anything can fail, so StartAnimation will schedule frames even when no surface
	// was made.
	glInitialised = true;
	context = nullptr;
	const int m = creationSettings ? creationSettings->driverType : 0;
	// Null settings give 0 and leave here, so creationSettings can be used below without another
	// check.
	if ((m & (CreationSettings::DRIVER_GLES1 | CreationSettings::DRIVER_GLES2)) == 0)
		return false;
	host::SHostSurfaceConfig config;
	// The configured size counts only when both sides are set and positive. Otherwise the frame is
	// scaled to pixels: 320 by 480 points at scale 2 ask for 640 by 960.
	const bool sized = creationSettings->windowWidth != CreationSettings::kUnset &&
					   creationSettings->windowHeight != CreationSettings::kUnset &&
					   creationSettings->windowWidth > 0 && creationSettings->windowHeight > 0;
	config.width = sized ? creationSettings->windowWidth : int(frameWidth * contentScaleFactor);
	config.height = sized ? creationSettings->windowHeight : int(frameHeight * contentScaleFactor);
	config.depthBits = 16;
	config.title = creationSettings->appName;
	host::Host& h = host::Host::Get();
	// When both drivers are allowed, GLES2 is tried first and GLES1 only if that gave no surface.
	if (m & CreationSettings::DRIVER_GLES2)
	{
		config.esVersion = 2;
		context = h.CreateSurface(config);
	}
	if (!context && (m & CreationSettings::DRIVER_GLES1))
	{
		config.esVersion = 1;
		context = h.CreateSurface(config);
	}
	if (!context || !SetCurrentContext())
		Console::Print("Error while creating OpenGL context....");
	CreateFrameBuffer();
	// Reports only whether a surface exists; failing to make it current is printed but does not
	// change the result.
	return context != nullptr;
}

bool GenericGLView::CreateFrameBuffer()
{
	// The host's surface is the layer: its default framebuffer carries the colour buffer and the
	// 16-bit depth buffer, so there are no framebuffer objects to name.
	viewFramebuffer = viewRenderbuffer = depthRenderbuffer = 0;
	if (!context)
	{
		framebufferMade = false;
		Console::Print("failed to make complete framebuffer object.");
		return false;
	}
	// The size comes from the surface itself, not from the one asked for.
	backingWidth = context->Width();
	backingHeight = context->Height();
	framebufferMade = true;
	return true;
}

void GenericGLView::DestroyFrameBuffer()
{
	viewFramebuffer = viewRenderbuffer = depthRenderbuffer = 0;
	framebufferMade = false;
}

bool GenericGLView::SetCurrentContext()
{
	return context && context->MakeCurrent();
}

void GenericGLView::OnFrameTimer(void* self)
{
	static_cast<GenericGLView*>(self)->DrawView();
}

void GenericGLView::StartAnimation()
{
	// Layout may ask before the context exists; the start after InitGl is the one that counts.
	if (animating || !glInitialised)
		return;
	host::Host& h = host::Host::Get();
	// The interval counts sixtieths of a second, so 2 gives 30 frames a second.
	if (displayLinkSupported)
		displayLink = h.ScheduleTimer(animationFrameInterval / 60.0, true, true, &OnFrameTimer, this);
	else
		animationTimer = h.ScheduleTimer(animationInterval, true, true, &OnFrameTimer, this);
	animating = true;
}

void GenericGLView::StopAnimation()
{
	// A repeated call does nothing, which lets the destructors of EAGLView and of this class both
	// make it.
	if (!animating)
		return;
	host::Host& h = host::Host::Get();
	if (displayLink >= 0)
		h.InvalidateTimer(displayLink);
	if (animationTimer >= 0)
		h.InvalidateTimer(animationTimer);
	displayLink = -1;
	animationTimer = -1;
	animating = false;
}

void GenericGLView::SetAnimationFrameInterval(int interval)
{
	if (interval < 1)
		return;
	animationFrameInterval = interval;
	// A scheduled timer keeps its old interval, so a running one is replaced. When stopped, the
	// new value waits for the next StartAnimation.
	if (animating)
	{
		StopAnimation();
		StartAnimation();
	}
}

void GenericGLView::LayoutSubviews()
{
	// Has no effect while frames are running or before InitGl.
	StartAnimation();
}

void GenericGLView::DrawView()
{
	Console::Print("(void) drawView:(id)sender - reimplement me ! Your gamelogic stuff goes in here :) \n");
}

void GenericGLView::Flush()
{
	// Without a surface there is nothing to present, and the call does nothing.
	if (context)
		host::Host::Get().Present();
}

} // namespace brix
