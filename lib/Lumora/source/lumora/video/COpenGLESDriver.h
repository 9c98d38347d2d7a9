#ifndef LUMORA_VIDEO_COPENGLESDRIVER_H
#define LUMORA_VIDEO_COPENGLESDRIVER_H

#include "lumora/video/CNullDriver.h"

namespace lumora
{
namespace video
{

//! Stands in for the OpenGL ES 1.1 driver until it is built: the null driver that clears with
//! the clear colour, sets up a pixel projection (rotated for the screen orientation) for the 2D
//! pass and fills 2D rectangles with their first corner colour, in the GL context current at the
//! time of the call.
class COpenGLESDriver : public CNullDriver
{
public:
	COpenGLESDriver(IDevice* device, bool stencil);

	E_DRIVER_TYPE getDriverType() const override { return EDT_OGLES1; }
	bool beginScene() override;
	void clearBuffers(int mask) override;
	bool beginScene2D() override;
	bool endScene2D() override;
	bool endScene() override;
	SColor getClearColor() const override { return ClearColor; }
	void setClearColor(SColor color) override { ClearColor = color; }

	//! Fills the rectangle (screen pixels, top-left origin) alpha blended, clipped when clip is set.
	void draw2DRectangle(const core::rect<int>& dest, const core::rect<int>& source, const SColor* colors,
						 const core::rect<int>* clip) override;

private:
	bool Stencil;
	SColor ClearColor{0};
};

} // namespace video
} // namespace lumora

#endif
