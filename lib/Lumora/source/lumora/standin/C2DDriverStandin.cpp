// The 2D driver until the video drivers are built: it fills through the stand-in drivers.
#include "lumora/video/C2DDriver.h"

#include "lumora/standin/CNullDriverStandin.h"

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
	if (CNullDriverStandin* standin = CNullDriverStandin::fromDriver(Driver))
		standin->fillRectangle(color, rectangle, clip);
}

} // namespace video
} // namespace lumora
