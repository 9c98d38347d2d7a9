#ifndef PLATFORM_HOST_HOSTSURFACE_H
#define PLATFORM_HOST_HOSTSURFACE_H

#include <cstdint>
#include <vector>

namespace host
{

//! What a view asks of its drawing surface: size in pixels, the OpenGL ES major version of the
//! context (1 for ES 1.1, 2 for ES 2.0), the depth bits and the stencil bits (an off-screen surface
//! honours them).
struct SHostSurfaceConfig
{
	int width = 320;
	int height = 480;
	int esVersion = 1;
	int depthBits = 16;
	int stencilBits = 0;
	const char* title = "Kestrane";
};

//! A drawing surface with its OpenGL ES context, standing in for the phone's layer and context:
//! an SDL2 window when a display exists, else an EGL pbuffer on the surfaceless platform.
//! The context is current on the calling thread after a successful creation.
class HostSurface
{
public:
	virtual ~HostSurface() = default;

	//! A window (unless headless or no display can be opened), else a pbuffer; null, with a line on
	//! stderr, when no context of that version can be made. The caller owns the surface.
	static HostSurface* Create(const SHostSurfaceConfig& config, bool headless);

	//! True when a window can be opened: DISPLAY or WAYLAND_DISPLAY names a display.
	static bool HasDisplay();

	virtual bool MakeCurrent() = 0;
	//! Shows the finished frame (a pbuffer keeps it where ReadPixels finds it).
	virtual bool SwapBuffers() = 0;
	virtual bool IsWindow() const = 0;
	//! Events of a window (close, mouse, touch, keys) go through SDL's queue; true when SDL runs.
	virtual bool UsesSdlEvents() const { return false; }

	int Width() const { return mWidth; }
	int Height() const { return mHeight; }
	int EsVersion() const { return mEsVersion; }

	//! The colour buffer as RGBA rows from the top, width x height x 4 bytes; false without a context.
	bool ReadPixels(std::vector<uint8_t>& rgba) const;

protected:
	int mWidth = 0;
	int mHeight = 0;
	int mEsVersion = 1;
};

} // namespace host

#endif
