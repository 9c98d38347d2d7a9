#ifndef PLATFORM_HOST_HOSTPBUFFERSURFACE_H
#define PLATFORM_HOST_HOSTPBUFFERSURFACE_H

#include <EGL/egl.h>

#include "host/HostSurface.h"

namespace host
{

//! An off-screen EGL pbuffer with an OpenGL ES context on Mesa's surfaceless platform (the default
//! display when that platform is missing). The display stays initialised for the process, since
//! terminating it would invalidate every other surface made on it.
class HostPbufferSurface : public HostSurface
{
public:
	~HostPbufferSurface() override;

	//! Null, with a line on stderr, when no display, config, pbuffer or context can be made.
	static HostPbufferSurface* Create(const SHostSurfaceConfig& config);

	bool MakeCurrent() override;
	bool SwapBuffers() override;
	bool IsWindow() const override { return false; }

private:
	HostPbufferSurface() = default;

	EGLDisplay mDisplay = EGL_NO_DISPLAY;
	EGLSurface mSurface = EGL_NO_SURFACE;
	EGLContext mContext = EGL_NO_CONTEXT;
};

} // namespace host

#endif
