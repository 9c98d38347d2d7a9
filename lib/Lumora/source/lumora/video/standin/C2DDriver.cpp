/*
 * Draws plain coloured rectangles through a driver on which it keeps a reference for its whole
 * life. The blend material is created at the first draw and then reused; with a null driver the
 * calls do nothing.
 */
#include "lumora/video/C2DDriver.h"

#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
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
	// The material tells its driver when it goes: before the driver's reference is given up.
	UntexturedMaterial.reset();
	if (Driver != nullptr)
		Driver->drop();
}

void C2DDriver::draw2DRectangle(SColor color, const core::rect<std::int32_t>& rectangle,
								const core::rect<std::int32_t>* clip)
{
	if (Driver == nullptr)
		return;
	// Tried again at each draw until a material exists. Without one, the rectangle is still drawn,
	// with whatever material the driver has set.
	if (!UntexturedMaterial && Driver->getMaterialRendererManager() != nullptr)
		UntexturedMaterial =
			Driver->getMaterialRendererManager()->createMaterialInstance(EMT_UNLIT_NON_TEXTURED_BLEND_NO_DEPTH);
	if (UntexturedMaterial)
		Driver->setMaterial(UntexturedMaterial, UntexturedMaterial->getTechnique(), nullptr);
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
