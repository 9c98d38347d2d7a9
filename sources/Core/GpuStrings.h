#ifndef CORE_GPUSTRINGS_H
#define CORE_GPUSTRINGS_H

#include <string>

//! The GPU's renderer and version texts, as the start-up reads them: the environment variables
//! HOST_GL_RENDERER and HOST_GL_VERSION override the driver's answer (to exercise the choices a
//! phone's GPU would make), else the current OpenGL ES context is asked; empty without one.
class GpuStrings
{
public:
	static std::string Renderer();
	static std::string Version();
};

#endif
