/*
 * Shows each frame by copying pixels from an off-screen framebuffer into an ordinary SDL window.
 * Create needs SDL's video subsystem, then the window, its surface and the framebuffer, and undoes
 * the earlier steps when a later one fails. MakeCurrent goes straight to the framebuffer, so
 * drawing never targets the window. SwapBuffers reads the pixels back, turns them and copies them
 * to the window.
 */
#include "host/HostWindowSurface.h"

#include <cstdio>

#include "host/HostScreenTurn.h"

namespace host
{

HostWindowSurface* HostWindowSurface::Create(const SHostSurfaceConfig& config)
{
	if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
	{
		std::fprintf(stderr, "host: SDL video failed: %s\n", SDL_GetError());
		return nullptr;
	}
	// The window's pixels are written by the processor: SDL's own GL renderer behind them would
	// take the thread's current context from the game's.
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	// Landscape: the portrait framebuffer turned.
	SDL_Window* window = SDL_CreateWindow(config.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.height,
										  config.width, SDL_WINDOW_SHOWN);
	if (!window)
	{
		std::fprintf(stderr, "host: no %d x %d window: %s\n", config.height, config.width, SDL_GetError());
		return nullptr;
	}
	if (!SDL_GetWindowSurface(window))
	{
		std::fprintf(stderr, "host: the %d x %d window has no surface: %s\n", config.height, config.width,
					 SDL_GetError());
		SDL_DestroyWindow(window);
		return nullptr;
	}
	HostPbufferSurface* framebuffer = HostPbufferSurface::Create(config);
	// No object owns the window yet, so it has to be destroyed by hand here.
	if (!framebuffer)
	{
		SDL_DestroyWindow(window);
		return nullptr;
	}
	HostWindowSurface* s = new HostWindowSurface();
	s->mFramebuffer.reset(framebuffer);
	s->mWindow = window;
	s->mWidth = framebuffer->Width();
	s->mHeight = framebuffer->Height();
	s->mEsVersion = framebuffer->EsVersion();
	return s;
}

HostWindowSurface::~HostWindowSurface()
{
	// Released in the reverse of the order in which Create made them.
	mFramebuffer.reset();
	if (mWindow)
		SDL_DestroyWindow(mWindow);
}

bool HostWindowSurface::MakeCurrent()
{
	return mFramebuffer && mFramebuffer->MakeCurrent();
}

bool HostWindowSurface::SwapBuffers()
{
	if (!mFramebuffer || !mFramebuffer->ReadPixels(mPortrait))
		return false;
	SHostScreenTurn::Upright(mPortrait.data(), mWidth, mHeight, mUpright);
	// Asked for on every swap, because SDL invalidates the old window surface when the window's
	// size changes.
	SDL_Surface* shown = SDL_GetWindowSurface(mWindow);
	// Width and height trade places after the turn: a 320 x 480 framebuffer gives a 480 x 320
	// frame with rows of 1920 bytes. The surface borrows mUpright's memory, so the vector must not
	// be resized before the surface is freed.
	SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(mUpright.data(), mHeight, mWidth, 32, mHeight * 4,
															SDL_PIXELFORMAT_RGBA32);
	bool ok = shown && frame;
	if (ok)
	{
		// A surface with alpha blends by default, which would let the previous frame show through
		// wherever the game left alpha below full.
		SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
		// The window manager may have given the window another size: the frame is scaled to it.
		ok = (shown->w == frame->w && shown->h == frame->h ? SDL_BlitSurface(frame, nullptr, shown, nullptr)
														   : SDL_BlitScaled(frame, nullptr, shown, nullptr)) == 0 &&
			 SDL_UpdateWindowSurface(mWindow) == 0;
	}
	if (!ok && !mShowFailed)
		std::fprintf(stderr, "host: the frame could not be shown in the window: %s\n", SDL_GetError());
	mShowFailed = mShowFailed || !ok;
	if (frame)
		SDL_FreeSurface(frame);
	return ok;
}

} // namespace host
