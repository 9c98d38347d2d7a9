#include "lumora/video/COpenGLESDriver.h"

#include <brix/AppSettings.h>

#include "lumora/IDevice.h"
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
	// The record as words: the window handle, then the four platform words (a sixth word does not
	// exist in this record and reads 0).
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

bool COpenGLESDriver::swapBuffersImpl(int clearFlags)
{
	if (FrameHook != nullptr)
		FrameHook->flush();
	if (clearFlags != 0)
		clearBuffers(clearFlags);
	return true;
}

} // namespace video
} // namespace lumora
