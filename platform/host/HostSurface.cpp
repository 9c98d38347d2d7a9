/*
 * Chooses between a window and an off-screen surface, and reads back the picture of either.
 * ReadPixels works on whichever context is current, so the surface has to be made current before
 * it is called.
 */
#include "host/HostSurface.h"

#include <GLES/gl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/HostPbufferSurface.h"
#include "host/HostWindowSurface.h"

namespace host
{

HostSurface* HostSurface::Create(const SHostSurfaceConfig& config, bool headless)
{
	if (config.width < 1 || config.height < 1 || config.width > 16384 || config.height > 16384)
	{
		std::fprintf(stderr, "host: refused a surface of %d x %d pixels\n", config.width, config.height);
		return nullptr;
	}
	if (!headless && HasDisplay())
	{
		// A window that cannot be made is not fatal: control falls through to the pbuffer.
		if (HostSurface* window = HostWindowSurface::Create(config))
			return window;
		std::fprintf(stderr, "host: no window, drawing off-screen instead\n");
	}
	return HostPbufferSurface::Create(config);
}

bool HostSurface::HasDisplay()
{
	const char* display = std::getenv("DISPLAY");
	const char* wayland = std::getenv("WAYLAND_DISPLAY");
	// A variable that is set but empty counts as no display.
	return (display && *display) || (wayland && *wayland);
}

bool HostSurface::ReadPixels(std::vector<uint8_t>& rgba) const
{
	if (mWidth < 1 || mHeight < 1)
		return false;
	const size_t row = size_t(mWidth) * 4;
	std::vector<uint8_t> bottomUp(row * size_t(mHeight));
	// An error a draw left pending is not the read's: it is said once and cleared first.
	for (GLenum pending = glGetError(), n = 0; pending != GL_NO_ERROR && n < 16; pending = glGetError(), ++n)
		std::fprintf(stderr, "host: GL error 0x%04X pending before reading the screen\n", unsigned(pending));
	// The buffer has no gaps between rows. An alignment of 8 would pad a 5 pixel row from 20 to 24
	// bytes and overrun it.
	glPixelStorei(GL_PACK_ALIGNMENT, 1);
	glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
	if (glGetError() != GL_NO_ERROR)
	{
		std::fprintf(stderr, "host: glReadPixels failed on a %d x %d surface\n", mWidth, mHeight);
		return false;
	}
	// GL rows start at the bottom; images start at the top.
	rgba.resize(bottomUp.size());
	// Row 0 of the result comes from the last GL row, mHeight - 1.
	for (int y = 0; y < mHeight; ++y)
		std::memcpy(&rgba[size_t(y) * row], &bottomUp[size_t(mHeight - 1 - y) * row], row);
	return true;
}

} // namespace host
