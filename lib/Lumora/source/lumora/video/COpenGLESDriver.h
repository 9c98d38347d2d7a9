#ifndef LUMORA_VIDEO_COPENGLESDRIVER_H
#define LUMORA_VIDEO_COPENGLESDRIVER_H

#include <cstdint>

#include "lumora/video/CFixedGLDriver.h"

namespace brix
{
struct PlatformInfo;
}

namespace lumora
{

namespace video
{

//! The OpenGL ES 1.1 fixed-function driver, the one the game runs (driver type 2). It draws into
//! the GL context current when it is made, through the entry points it is given; its shader
//! manager is a CFixedGLShaderManager it owns.
class COpenGLESDriver : public CFixedGLDriver<COpenGLESDriver>
{
public:
	//! Not yet initialised (initialise does that). frameHook, when given, is the device whose
	//! end-of-frame hook the buffer swap calls.
	COpenGLESDriver(IDevice* device, const CFixedGLProcSet& procs, IDevice* frameHook = nullptr);
	//! Clears the implementation-dependent data first.
	~COpenGLESDriver() override;

	//! A driver over the current context with the screen size, initialised; null (the driver
	//! destroyed) when the context is OpenGL ES 2.0 or later.
	static COpenGLESDriver* create(IDevice* device, const CFixedGLProcSet& procs, const core::dimension2d<int>& screenSize,
								   bool flag, const brix::PlatformInfo* platform, IDevice* frameHook);

	//! The GL start-up with the screen size; false for an OpenGL ES 2.0 or later context.
	bool initialise(const core::dimension2d<int>& screenSize, bool flag) { return genericDriverInit(screenSize, flag); }

	E_DRIVER_TYPE getDriverType() const override { return EDT_OGLES1; }
	//! Keeps the platform record's words 2, 5, 3 and 4 (the first goes to nothing the engine
	//! reads); true.
	bool initDriverWithBrix(const brix::PlatformInfo& platform);
	//! Ends the frame through the device's hook (the host presents), then clears the buffers of
	//! the mask when it is not 0; true.
	bool swapBuffersImpl(int clearFlags);

	//! The four platform words kept by initDriverWithBrix.
	const std::uint32_t* getPlatformWords() const { return PlatformWords; }

private:
	IDevice* FrameHook;
	std::uint32_t PlatformWords[4] = {0, 0, 0, 0};
};

extern template class CCommonGLDriver<COpenGLESDriver, CFixedGLProcSet>;
extern template class CFixedGLDriver<COpenGLESDriver>;

} // namespace video
} // namespace lumora

#endif
