#include "lumora/video/COpenGLES2Driver.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <brix/AppSettings.h>

#include "lumora/IDevice.h"
#include "lumora/video/detail/CProgrammableGLDriver_impl.h"

namespace lumora
{
namespace video
{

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
	auto word = [&](unsigned int k) -> std::uint32_t {
		if (k == 0)
			return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(platform.hWindow));
		return k <= 4 ? static_cast<std::uint32_t>(platform.other.words[k - 1]) : 0u;
	};
	PlatformWords[0] = word(2);
	PlatformWords[1] = word(5);
	PlatformWords[2] = word(3);
	PlatformWords[3] = word(4);
	return true;
}

bool COpenGLES2Driver::swapBuffersImpl(int clearMask)
{
	if (FrameHook != nullptr)
		FrameHook->flush();
	return CProgrammableGLDriver<CGLSLShaderHandler>::swapBuffersImpl(clearMask);
}

} // namespace video
} // namespace lumora
