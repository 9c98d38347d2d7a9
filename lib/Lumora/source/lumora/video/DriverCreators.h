#ifndef LUMORA_VIDEO_DRIVERCREATORS_H
#define LUMORA_VIDEO_DRIVERCREATORS_H

#include <cstdint>

namespace lumora
{
struct SCreationParameters;
class CBrixDevice;
class IDevice;

namespace io
{
class IFileSystem;
}

namespace video
{
class IVideoDriver;

//! A new null driver (one reference) over the device's screen size.
IVideoDriver* createNullDriver(IDevice* device);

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
