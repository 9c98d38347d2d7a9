#ifndef LUMORA_VIDEO_DRIVERCREATORS_H
#define LUMORA_VIDEO_DRIVERCREATORS_H

#include <cstdint>

#include "lumora/core/dimension2d.h"

namespace lumora
{
struct SCreationParameters;
class CBrixDevice;

namespace io
{
class IFileSystem;
}

namespace video
{
class IVideoDriver;

//! A new null driver (one reference) of the given screen size; never fails.
IVideoDriver* createNullDriver(io::IFileSystem* fileSystem, const core::dimension2d<std::int32_t>& screenSize);

//! A new OpenGL ES 2.0 driver (one reference), or null when it cannot be initialised.
IVideoDriver* createOpenGLES2Driver(const SCreationParameters& parameters, io::IFileSystem* fileSystem,
									CBrixDevice* device);

//! A new OpenGL ES 1.1 driver (one reference) with the parameters' window size and stencil flag,
//! or null when its initialisation fails. The current GL context is the one it draws into.
IVideoDriver* createOpenGLES1Driver(const SCreationParameters& parameters, io::IFileSystem* fileSystem,
									CBrixDevice* device);

} // namespace video
} // namespace lumora

#endif
