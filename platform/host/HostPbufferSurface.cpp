/*
 * Makes an off-screen OpenGL ES context for runs without a window. Create goes through display,
 * API, config, pbuffer and context in that order, as each step needs the one before it, and
 * returns the object only once its context is current. The display is shared by all surfaces of
 * the process, while each object owns its own pbuffer and context and destroys them in its
 * destructor.
 */
#include "host/HostPbufferSurface.h"

#include <EGL/eglext.h>
#include <cstdio>

namespace host
{
namespace
{

// Opens the shared display on first use and returns the same one afterwards. The static is set
// only after eglInitialize succeeds, so a failed attempt is not remembered and the next call tries
// again. The fallback covers both a missing extension function and a platform display that does
// not initialise.
EGLDisplay OpenDisplay()
{
	static EGLDisplay display = EGL_NO_DISPLAY;
	if (display != EGL_NO_DISPLAY)
		return display;
	auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
		eglGetProcAddress("eglGetPlatformDisplayEXT"));
	EGLDisplay d = EGL_NO_DISPLAY;
	if (getPlatformDisplay)
		d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
	EGLint major = 0, minor = 0;
	if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor))
	{
		d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
		if (d == EGL_NO_DISPLAY || !eglInitialize(d, &major, &minor))
		{
			std::fprintf(stderr, "host: no EGL display (error 0x%x)\n", unsigned(eglGetError()));
			return EGL_NO_DISPLAY;
		}
	}
	display = d;
	return display;
}

} // namespace

HostPbufferSurface* HostPbufferSurface::Create(const SHostSurfaceConfig& config)
{
	EGLDisplay display = OpenDisplay();
	if (display == EGL_NO_DISPLAY)
		return nullptr;
	if (!eglBindAPI(EGL_OPENGL_ES_API))
	{
		std::fprintf(stderr, "host: EGL has no OpenGL ES\n");
		return nullptr;
	}
	const EGLint renderable = config.esVersion >= 2 ? EGL_OPENGL_ES2_BIT : EGL_OPENGL_ES_BIT;
	// EGL treats the colour, depth and stencil sizes as minimums, so the chosen config may have
	// more bits than asked for.
	const EGLint configAttribs[] = {
		EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, renderable,
		EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
		EGL_DEPTH_SIZE, config.depthBits, EGL_STENCIL_SIZE, config.stencilBits, EGL_NONE};
	EGLConfig eglConfig = nullptr;
	EGLint found = 0;
	if (!eglChooseConfig(display, configAttribs, &eglConfig, 1, &found) || found < 1)
	{
		std::fprintf(stderr, "host: no EGL config for OpenGL ES %d with %d depth and %d stencil bits\n",
					 config.esVersion, config.depthBits, config.stencilBits);
		return nullptr;
	}
	const EGLint surfaceAttribs[] = {EGL_WIDTH, config.width, EGL_HEIGHT, config.height, EGL_NONE};
	EGLSurface surface = eglCreatePbufferSurface(display, eglConfig, surfaceAttribs);
	if (surface == EGL_NO_SURFACE)
	{
		std::fprintf(stderr, "host: no %d x %d pbuffer (error 0x%x)\n", config.width, config.height,
					 unsigned(eglGetError()));
		return nullptr;
	}
	const EGLint contextAttribs[] = {EGL_CONTEXT_CLIENT_VERSION, config.esVersion >= 2 ? 2 : 1, EGL_NONE};
	EGLContext context = eglCreateContext(display, eglConfig, EGL_NO_CONTEXT, contextAttribs);
	if (context == EGL_NO_CONTEXT)
	{
		std::fprintf(stderr, "host: no OpenGL ES %d context (error 0x%x)\n", config.esVersion,
					 unsigned(eglGetError()));
		// No object owns the pbuffer yet, so it has to be destroyed by hand here.
		eglDestroySurface(display, surface);
		return nullptr;
	}
	HostPbufferSurface* s = new HostPbufferSurface();
	s->mDisplay = display;
	s->mSurface = surface;
	s->mContext = context;
	s->mWidth = config.width;
	s->mHeight = config.height;
	// Stores the version actually requested from EGL: a config asking for 3 gets a version 2
	// context and reports 2.
	s->mEsVersion = config.esVersion >= 2 ? 2 : 1;
	if (!s->MakeCurrent())
	{
		// From here the object owns both handles, and deleting it releases them.
		delete s;
		return nullptr;
	}
	return s;
}

HostPbufferSurface::~HostPbufferSurface()
{
	// EGL puts off destroying a context or surface that is still current, so they are released
	// from this thread first. Another surface's current context is left alone.
	if (eglGetCurrentContext() == mContext)
		eglMakeCurrent(mDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
	if (mContext != EGL_NO_CONTEXT)
		eglDestroyContext(mDisplay, mContext);
	if (mSurface != EGL_NO_SURFACE)
		eglDestroySurface(mDisplay, mSurface);
}

bool HostPbufferSurface::MakeCurrent()
{
	// The pbuffer is bound for both drawing and reading, so glReadPixels on this context sees what
	// was drawn.
	if (!eglMakeCurrent(mDisplay, mSurface, mSurface, mContext))
	{
		std::fprintf(stderr, "host: cannot make the pbuffer context current (error 0x%x)\n",
					 unsigned(eglGetError()));
		return false;
	}
	return true;
}

bool HostPbufferSurface::SwapBuffers()
{
	// A pbuffer has one colour buffer: the frame stays there for ReadPixels.
	return true;
}

} // namespace host
