#include "host/HostWindowSurface.h"

#include <cstdio>

namespace host
{

HostWindowSurface* HostWindowSurface::Create(const SHostSurfaceConfig& config)
{
	if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
	{
		std::fprintf(stderr, "host: SDL video failed: %s\n", SDL_GetError());
		return nullptr;
	}
	const int major = config.esVersion >= 2 ? 2 : 1;
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
	SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, major == 1 ? 1 : 0);
	SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
	SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
	SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
	SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
	SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, config.depthBits);
	SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, config.stencilBits);
	SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
	SDL_Window* window = SDL_CreateWindow(config.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
										  config.height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
	if (!window)
	{
		std::fprintf(stderr, "host: no %d x %d window: %s\n", config.width, config.height, SDL_GetError());
		return nullptr;
	}
	SDL_GLContext context = SDL_GL_CreateContext(window);
	if (!context)
	{
		std::fprintf(stderr, "host: no OpenGL ES %d context in the window: %s\n", major, SDL_GetError());
		SDL_DestroyWindow(window);
		return nullptr;
	}
	SDL_GL_SetSwapInterval(0);
	HostWindowSurface* s = new HostWindowSurface();
	s->mWindow = window;
	s->mContext = context;
	SDL_GL_GetDrawableSize(window, &s->mWidth, &s->mHeight);
	s->mEsVersion = major;
	return s;
}

HostWindowSurface::~HostWindowSurface()
{
	if (mContext)
		SDL_GL_DeleteContext(mContext);
	if (mWindow)
		SDL_DestroyWindow(mWindow);
}

bool HostWindowSurface::MakeCurrent()
{
	if (SDL_GL_MakeCurrent(mWindow, mContext) != 0)
	{
		std::fprintf(stderr, "host: cannot make the window context current: %s\n", SDL_GetError());
		return false;
	}
	return true;
}

bool HostWindowSurface::SwapBuffers()
{
	SDL_GL_SwapWindow(mWindow);
	return true;
}

} // namespace host
