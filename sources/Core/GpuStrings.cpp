/*
 * Answers each text from its environment variable first, then from the current context.
 */
#include "Core/GpuStrings.h"

#include <cstdlib>

#include <EGL/egl.h>
#include <GLES/gl.h>

namespace
{
std::string read(const char* overrideName, GLenum name)
{
	// A variable set to an empty text still counts as an override.
	if (const char* text = std::getenv(overrideName))
		return text;
	if (eglGetCurrentContext() == EGL_NO_CONTEXT)
		return std::string();
	const GLubyte* text = glGetString(name);
	return text != nullptr ? reinterpret_cast<const char*>(text) : std::string();
}
} // namespace

std::string GpuStrings::Renderer()
{
	return read("HOST_GL_RENDERER", GL_RENDERER);
}

std::string GpuStrings::Version()
{
	return read("HOST_GL_VERSION", GL_VERSION);
}
