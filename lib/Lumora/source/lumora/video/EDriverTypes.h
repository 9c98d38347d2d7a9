#ifndef LUMORA_VIDEO_EDRIVERTYPES_H
#define LUMORA_VIDEO_EDRIVERTYPES_H

#include <cstdint>

namespace lumora
{
namespace video
{

//! The video driver a device makes.
enum E_DRIVER_TYPE : std::int32_t
{
	EDT_NULL = 0,             // draws nothing
	EDT_OGLES2_ALT = 1,       // accepted by the device for OpenGL ES 2.0; no driver answers it
	EDT_OGLES1 = 2,           // OpenGL ES 1.1
	EDT_OGLES2 = 8,           // OpenGL ES 2.0, falling back to 1.1
	EDT_DIRECT3D9 = 256       // never built here
};

//! A readable name of a driver type, "unknown" for any other value.
inline const char* getDriverTypeName(std::int32_t type)
{
	switch (type)
	{
	case EDT_NULL: return "null";
	case EDT_OGLES2_ALT: return "OpenGL|ES 2.0 (alternate)";
	case EDT_OGLES1: return "OpenGL|ES 1.1";
	case EDT_OGLES2: return "OpenGL|ES 2.0";
	case EDT_DIRECT3D9: return "Direct3D 9";
	default: return "unknown";
	}
}

} // namespace video
} // namespace lumora

#endif
