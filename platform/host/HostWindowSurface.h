#ifndef PLATFORM_HOST_HOSTWINDOWSURFACE_H
#define PLATFORM_HOST_HOSTWINDOWSURFACE_H

#include <SDL.h>

#include "host/HostSurface.h"

namespace host
{

//! An SDL2 window with an OpenGL ES context of the requested version. Swapping is not tied to
//! the display's refresh: the host's frame timer paces the frames.
class HostWindowSurface : public HostSurface
{
public:
	~HostWindowSurface() override;

	//! Null, with a line on stderr, when SDL has no display or refuses the window or the context.
	static HostWindowSurface* Create(const SHostSurfaceConfig& config);

	bool MakeCurrent() override;
	bool SwapBuffers() override;
	bool IsWindow() const override { return true; }
	bool UsesSdlEvents() const override { return true; }

private:
	HostWindowSurface() = default;

	SDL_Window* mWindow = nullptr;
	SDL_GLContext mContext = nullptr;
};

} // namespace host

#endif
