#ifndef PLATFORM_HOST_HOSTWINDOWSURFACE_H
#define PLATFORM_HOST_HOSTWINDOWSURFACE_H

#include <SDL.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/HostPbufferSurface.h"
#include "host/HostSurface.h"

namespace host
{

//! An SDL2 window showing the game upright. The game draws, as on the phone, into a portrait
//! framebuffer (an off-screen pbuffer of the configured size); each swap shows that frame turned
//! the way the player holds the phone, so the window is landscape (height x width pixels).
//! Swapping is not tied to the display's refresh: the host's frame timer paces the frames.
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

	std::unique_ptr<HostPbufferSurface> mFramebuffer;
	SDL_Window* mWindow = nullptr;
	std::vector<uint8_t> mPortrait;
	std::vector<uint8_t> mUpright;
	bool mShowFailed = false; // said once
};

} // namespace host

#endif
