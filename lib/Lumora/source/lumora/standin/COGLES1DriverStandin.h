#ifndef LUMORA_STANDIN_COGLES1DRIVERSTANDIN_H
#define LUMORA_STANDIN_COGLES1DRIVERSTANDIN_H

#include "lumora/standin/CNullDriverStandin.h"

namespace lumora
{
namespace video
{

//! Stands in for the OpenGL ES 1.1 driver: clears with the clear colour, sets up a pixel projection
//! for the 2D pass and fills 2D rectangles, in the GL context current at the time of the call.
class COGLES1DriverStandin : public CNullDriverStandin
{
public:
	COGLES1DriverStandin(const core::dimension2d<std::int32_t>& screenSize, bool stencil);

	E_DRIVER_TYPE getDriverType() const override { return EDT_OGLES1; }
	void beginScene() override;
	void clearBuffers(std::uint32_t mask) override;
	void beginScene2D() override;
	void endScene2D() override;
	void endScene() override;

	//! Fills a rectangle in screen pixels (top-left origin), alpha blended, clipped when clip is set.
	void fillRectangle(SColor color, const core::rect<std::int32_t>& rectangle,
					   const core::rect<std::int32_t>* clip) override;

private:
	bool Stencil;
};

} // namespace video
} // namespace lumora

#endif
