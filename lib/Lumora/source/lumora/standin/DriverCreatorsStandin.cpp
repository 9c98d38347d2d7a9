// Driver creation until the video drivers are built: a null driver, an ES 1.1 stand-in, and no ES 2.0.
#include "lumora/video/DriverCreators.h"

#include "lumora/SCreationParameters.h"
#include "lumora/standin/COGLES1DriverStandin.h"

namespace lumora
{
namespace video
{

IVideoDriver* createNullDriver(io::IFileSystem* fileSystem, const core::dimension2d<std::int32_t>& screenSize)
{
	return new CNullDriverStandin(screenSize);
}

IVideoDriver* createOpenGLES2Driver(const SCreationParameters& parameters, io::IFileSystem* fileSystem,
									CBrixDevice* device)
{
	return nullptr;
}

IVideoDriver* createOpenGLES1Driver(const SCreationParameters& parameters, io::IFileSystem* fileSystem,
									CBrixDevice* device)
{
	const core::dimension2d<std::int32_t> size(parameters.WindowWidth, parameters.WindowHeight);
	return new COGLES1DriverStandin(size, parameters.Stencilbuffer);
}

} // namespace video
} // namespace lumora
