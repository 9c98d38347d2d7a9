/*
 * Builds the fixed-function driver around a new CFixedGLShaderManager and handles its start-up,
 * end of frame and destruction. create stores the platform words before initialise, and a failed
 * start-up yields null. At a frame's end the hook runs first and the buffers are cleared after it.
 */
#include "lumora/video/COpenGLESDriver.h"

#include <brix/AppSettings.h>

#include "lumora/IDevice.h"
#include "lumora/video/PlatformWords.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora/video/detail/CFixedGLDriver_impl.h"

namespace lumora
{
namespace video
{

template class CCommonGLDriver<COpenGLESDriver, CFixedGLProcSet>;
template class CFixedGLDriver<COpenGLESDriver>;

COpenGLESDriver::COpenGLESDriver(IDevice* device, const CFixedGLProcSet& procs, IDevice* frameHook)
	: CFixedGLDriver<COpenGLESDriver>(device, new CFixedGLShaderManager(), procs), FrameHook(frameHook)
{
}

COpenGLESDriver::~COpenGLESDriver()
{
	// Runs while this class is still whole; in a base destructor virtual calls would no longer
	// reach it.
	clearImplementationDependentData();
}

COpenGLESDriver* COpenGLESDriver::create(IDevice* device, const CFixedGLProcSet& procs,
										 const core::dimension2d<int>& screenSize, bool flag,
										 const brix::PlatformInfo* platform, IDevice* frameHook)
{
	COpenGLESDriver* driver = new COpenGLESDriver(device, procs, frameHook);
	if (platform != nullptr)
		driver->initDriverWithBrix(*platform);
	if (!driver->initialise(screenSize, flag))
	{
		driver->drop();
		return nullptr;
	}
	return driver;
}

bool COpenGLESDriver::initDriverWithBrix(const brix::PlatformInfo& platform)
{
	copyPlatformWords(platform, PlatformWords);
	return true;
}

bool COpenGLESDriver::swapBuffersImpl(int clearFlags)
{
	if (FrameHook != nullptr)
		FrameHook->flush();
	// A mask of 0 leaves the buffers untouched.
	if (clearFlags != 0)
		clearBuffers(clearFlags);
	return true;
}

} // namespace video
} // namespace lumora
