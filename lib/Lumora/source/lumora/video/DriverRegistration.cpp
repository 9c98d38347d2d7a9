#include "lumora/video/DriverRegistration.h"

#include "lumora/CBrixDevice.h"
#include "lumora/SCreationParameters.h"
#include "lumora/standin/COGLES1DriverStandin.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/DriverCreators.h"

namespace lumora
{
namespace video
{
namespace
{
IVideoDriver* makeNullDriver(IDevice* device)
{
	return new CNullDriver(device);
}

IVideoDriver* makeOpenGLES1Driver(const SCreationParameters& parameters, io::IFileSystem* fileSystem,
								  CBrixDevice* device)
{
	return new COGLES1DriverStandin(device, parameters.Stencilbuffer);
}
} // namespace

bool installDriverCreators()
{
	SDriverCreators creators;
	creators.createNull = &makeNullDriver;
	creators.createOpenGLES1 = &makeOpenGLES1Driver;
	setDriverCreators(creators);
	return true;
}

} // namespace video
} // namespace lumora
