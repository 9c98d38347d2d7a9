// The 2D driver until its materials are built: rectangles go to the driver's rectangle drawing
// in whatever material is current.
#include "lumora/video/C2DDriver.h"

#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{

C2DDriver::C2DDriver(IVideoDriver* driver) : Driver(driver)
{
	if (Driver != nullptr)
		Driver->grab();
}

C2DDriver::~C2DDriver()
{
	if (Driver != nullptr)
		Driver->drop();
}

void C2DDriver::draw2DRectangle(SColor color, const core::rect<std::int32_t>& rectangle,
								const core::rect<std::int32_t>* clip)
{
	if (Driver == nullptr)
		return;
	const SColor colors[4] = {color, color, color, color};
	Driver->draw2DRectangle(rectangle, core::rect<std::int32_t>(0, 0, 0, 0), colors, clip);
}

void C2DDriver::freeTextures()
{
	if (Driver != nullptr)
		Driver->flush();
}

} // namespace video
} // namespace lumora
