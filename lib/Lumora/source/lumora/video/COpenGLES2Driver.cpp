/*
 * Makes, tears down and ends the frames of the OpenGL ES 2.0 driver, leaving the drawing to its
 * base template. create takes the platform words first and starts GL up second, so callers get
 * either an initialised driver or null. A frame ends with the device hook and then the clear.
 */
#include "lumora/video/COpenGLES2Driver.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <brix/AppSettings.h>

#include "lumora/IDevice.h"
#include "lumora/video/PlatformWords.h"
#include "lumora/video/detail/CProgrammableGLDriver_impl.h"

namespace lumora
{
namespace video
{

// Emits the template bodies that the header declares extern, so other users link against this
// copy.
template class CCommonGLDriver<CProgrammableGLDriver<CGLSLShaderHandler>, CProgrammableGLProcSet>;
template class CProgrammableGLDriver<CGLSLShaderHandler>;

COpenGLES2Driver::COpenGLES2Driver(IDevice* device, const CProgrammableGLProcSet& procs, IDevice* frameHook)
	: CProgrammableGLDriver<CGLSLShaderHandler>(device, procs), FrameHook(frameHook)
{
}

COpenGLES2Driver::~COpenGLES2Driver()
{
	clearImplementationDependentData();
}

COpenGLES2Driver* COpenGLES2Driver::create(IDevice* device, const CProgrammableGLProcSet& procs,
										   const core::dimension2d<int>& screenSize, bool flag,
										   const brix::PlatformInfo* platform, IDevice* frameHook)
{
	COpenGLES2Driver* driver = new COpenGLES2Driver(device, procs, frameHook);
	if (platform != nullptr)
		driver->initDriverWithBrix(*platform);
	if (!driver->genericDriverInit(screenSize, flag))
	{
		driver->drop();
		return nullptr;
	}
	return driver;
}

bool COpenGLES2Driver::initDriverWithBrix(const brix::PlatformInfo& platform)
{
	copyPlatformWords(platform, PlatformWords);
	return true;
}

bool COpenGLES2Driver::swapBuffersImpl(int clearMask)
{
	// The hook runs before the clear, which would otherwise wipe the finished frame.
	if (FrameHook != nullptr)
		FrameHook->flush();
	return CProgrammableGLDriver<CGLSLShaderHandler>::swapBuffersImpl(clearMask);
}

} // namespace video
} // namespace lumora
