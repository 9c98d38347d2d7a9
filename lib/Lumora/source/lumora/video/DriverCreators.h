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

//! A new null driver (one reference) over the device's screen size; null only when the video
//! library is not linked in.
IVideoDriver* createNullDriver(IDevice* device);

//! A new OpenGL ES 2.0 driver (one reference), or null when it cannot be initialised.
IVideoDriver* createOpenGLES2Driver(const SCreationParameters& parameters, io::IFileSystem* fileSystem,
									CBrixDevice* device);

//! A new OpenGL ES 1.1 driver (one reference) with the parameters' window size and stencil flag,
//! or null when its initialisation fails. The current GL context is the one it draws into.
IVideoDriver* createOpenGLES1Driver(const SCreationParameters& parameters, io::IFileSystem* fileSystem,
									CBrixDevice* device);

//! The creators the device calls. The device sits in the engine core, below the video library,
//! so the video library installs its creators here when it is linked in.
struct SDriverCreators
{
	IVideoDriver* (*createNull)(IDevice* device) = nullptr;
	IVideoDriver* (*createOpenGLES1)(const SCreationParameters& parameters, io::IFileSystem* fileSystem,
									 CBrixDevice* device) = nullptr;
	IVideoDriver* (*createOpenGLES2)(const SCreationParameters& parameters, io::IFileSystem* fileSystem,
									 CBrixDevice* device) = nullptr;
};

//! Installs the creators (copied).
void setDriverCreators(const SDriverCreators& creators);

} // namespace video
} // namespace lumora

#endif
