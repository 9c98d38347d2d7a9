#ifndef LUMORA_VIDEO_GLSLINFOLOG_H
#define LUMORA_VIDEO_GLSLINFOLOG_H

#include <cstdint>

#include "lumora/core/ProcessBuffer.h"

namespace lumora
{
namespace video
{
struct CProgrammableGLProcSet;

//! Fetches the info log of a shader object (program false) or a program into a process buffer,
//! NUL-terminated whatever GL writes; answers the length GL announced (0: the log is ""). Null
//! only when the process-buffer heap has no room.
std::int32_t readGLSLInfoLog(const CProgrammableGLProcSet& gl, std::uint32_t object, bool program,
							 core::SScopedProcessArray<char>& log);

} // namespace video
} // namespace lumora

#endif
