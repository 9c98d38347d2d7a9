// Driver creation as the device sees it: dispatched to the creators the video library installs.
#include "lumora/video/DriverCreators.h"

namespace lumora
{
namespace video
{
namespace
{
SDriverCreators& installed()
{
	static SDriverCreators creators;
	return creators;
}
} // namespace

void setDriverCreators(const SDriverCreators& creators)
{
	installed() = creators;
}

IVideoDriver* createNullDriver(IDevice* device)
{
	return installed().createNull != nullptr ? installed().createNull(device) : nullptr;
}

IVideoDriver* createOpenGLES2Driver(const SCreationParameters& parameters, io::IFileSystem* fileSystem,
									CBrixDevice* device)
{
	return installed().createOpenGLES2 != nullptr ? installed().createOpenGLES2(parameters, fileSystem, device)
												  : nullptr;
}

IVideoDriver* createOpenGLES1Driver(const SCreationParameters& parameters, io::IFileSystem* fileSystem,
									CBrixDevice* device)
{
	return installed().createOpenGLES1 != nullptr ? installed().createOpenGLES1(parameters, fileSystem, device)
												  : nullptr;
}

} // namespace video
} // namespace lumora
