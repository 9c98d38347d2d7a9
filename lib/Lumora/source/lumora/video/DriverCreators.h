#ifndef LUMORA_VIDEO_DRIVERCREATORS_H
#define LUMORA_VIDEO_DRIVERCREATORS_H

#include <cstdint>

namespace brix
{
struct PlatformInfo;
}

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

//! A new OpenGL ES 2.0 driver (one reference) over the parameters' window size, made with the
//! default entry-point table and the platform record (may be null); null when no table can be had
//! or the context cannot run GLSL programs.
IVideoDriver* createOpenGLES2Driver(const SCreationParameters& parameters, io::IFileSystem* fileSystem,
									CBrixDevice* device, const brix::PlatformInfo* platform);

//! A new OpenGL ES 1.1 driver (one reference) over the parameters' window size, made with the
//! default entry-point table and the platform record (may be null); null when no table can be
//! had or its initialisation fails. The current GL context is the one it draws into, and the
//! device's end-of-frame hook ends its frames.
IVideoDriver* createOpenGLES1Driver(const SCreationParameters& parameters, io::IFileSystem* fileSystem,
									CBrixDevice* device, const brix::PlatformInfo* platform);

} // namespace video
} // namespace lumora

#endif
