/*
 * Keeps a target's viewport within its size and hands it to the driver while the target is the
 * current one.
 */
#include "lumora/video/IRenderTarget.h"

#include <algorithm>

#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{

IRenderTarget::IRenderTarget(IVideoDriver* driver, const core::dimension2d<std::int32_t>& size)
	: Driver(driver), Size(size), Viewport(0, 0, size.Width, size.Height)
{
	ReferenceCounter = 0;
}

void IRenderTarget::setViewport(const core::rect<std::int32_t>& viewport)
{
	core::rect<std::int32_t>& v = Viewport;
	v = viewport;
	v.LowerRightCorner.X = std::min(v.LowerRightCorner.X, Size.Width);
	v.LowerRightCorner.Y = std::min(v.LowerRightCorner.Y, Size.Height);
	v.UpperLeftCorner.X = std::max(v.UpperLeftCorner.X, 0);
	v.UpperLeftCorner.Y = std::max(v.UpperLeftCorner.Y, 0);
	// A rectangle past the far edge is inverted by now: with height 100, Y 150 to 200 has become
	// 150 to 100. This makes it 100 to 100, empty instead of negative.
	v.UpperLeftCorner.Y = std::min(v.UpperLeftCorner.Y, v.LowerRightCorner.Y);
	v.UpperLeftCorner.X = std::min(v.UpperLeftCorner.X, v.LowerRightCorner.X);
	if (Driver != nullptr && Driver->getCurrentRenderTarget() == this)
		Driver->setViewportImpl(Viewport);
}

} // namespace video
} // namespace lumora
