#ifndef LUMORA_VIDEO_COPENGLES2DRIVER_H
#define LUMORA_VIDEO_COPENGLES2DRIVER_H

#include <cstdint>

#include "lumora/video/CGLSLShaderHandler.h"
#include "lumora/video/CProgrammableGLDriver.h"

namespace brix
{
struct PlatformInfo;
}

namespace lumora
{
namespace video
{

//! The OpenGL ES 2.0 programmable driver (driver type 8): every material is drawn through GLSL
//! programs of its CGLSLShaderManager, in the GL context current when it is made.
class COpenGLES2Driver : public CProgrammableGLDriver<CGLSLShaderHandler>
{
public:
	//! Not yet initialised. frameHook, when given, is the device whose end-of-frame hook the
	//! buffer swap calls.
	COpenGLES2Driver(IDevice* device, const CProgrammableGLProcSet& procs, IDevice* frameHook = nullptr);
	//! Clears the implementation-dependent data first.
	~COpenGLES2Driver() override;

	//! A driver over the current context with the screen size, initialised; null (the driver
	//! destroyed) when the context cannot run GLSL programs.
	static COpenGLES2Driver* create(IDevice* device, const CProgrammableGLProcSet& procs,
									const core::dimension2d<int>& screenSize, bool flag,
									const brix::PlatformInfo* platform, IDevice* frameHook);

	E_DRIVER_TYPE getDriverType() const override { return EDT_OGLES2; }
	//! Keeps the platform record's words 2, 5, 3 and 4; true.
	bool initDriverWithBrix(const brix::PlatformInfo& platform);
	//! Ends the frame through the device's hook, then clears the buffers of the mask; true.
	bool swapBuffersImpl(int clearMask) override;

	const std::uint32_t* getPlatformWords() const { return PlatformWords; }

private:
	IDevice* FrameHook;
	std::uint32_t PlatformWords[4] = {0, 0, 0, 0};
};

extern template class CCommonGLDriver<CProgrammableGLDriver<CGLSLShaderHandler>, CProgrammableGLProcSet>;
extern template class CProgrammableGLDriver<CGLSLShaderHandler>;

} // namespace video
} // namespace lumora

#endif
