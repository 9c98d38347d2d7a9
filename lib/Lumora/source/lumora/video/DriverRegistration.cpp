// The drivers the device can make, by creation call.
#include "lumora/CBrixDevice.h"
#include "lumora/SCreationParameters.h"
#include "lumora/video/COpenGLES2Driver.h"
#include "lumora/video/COpenGLESDriver.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/DriverCreators.h"

namespace lumora
{
namespace video
{

IVideoDriver* createNullDriver(IDevice* device)
{
	return new CNullDriver(device);
}

IVideoDriver* createOpenGLES1Driver(const SCreationParameters& parameters, io::IFileSystem* fileSystem,
									CBrixDevice* device, const brix::PlatformInfo* platform)
{
	// The entry-point table is fetched first, and a null one ends the call before any driver is
	// made.
	const CFixedGLProcSet* procs = CFixedGLProcSet::getDefault();
	if (procs == nullptr)
		return nullptr;
	// The device is handed over twice, as the first and as the last argument. A null from create
	// goes straight to the caller, so the result must be checked before use.
	return COpenGLESDriver::create(device, *procs,
								   core::dimension2d<int>(parameters.WindowWidth, parameters.WindowHeight),
								   parameters.Stencilbuffer, platform, device);
}

IVideoDriver* createOpenGLES2Driver(const SCreationParameters& parameters, io::IFileSystem* fileSystem,
									CBrixDevice* device, const brix::PlatformInfo* platform)
{
	const CProgrammableGLProcSet* procs = CProgrammableGLProcSet::getDefault();
	// A null device also ends here with null, before create is reached, so a caller can't tell it
	// from a failed table lookup.
	if (procs == nullptr || device == nullptr)
		return nullptr;
	return COpenGLES2Driver::create(device, *procs,
									core::dimension2d<int>(parameters.WindowWidth, parameters.WindowHeight),
									parameters.Stencilbuffer, platform, device);
}

} // namespace video
} // namespace lumora
