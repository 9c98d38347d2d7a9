/*
 * Draws one quad over the whole view by giving its corners directly in clip space and making the
 * view and projection identity for the draw. The transformations are saved beforehand and put back
 * afterwards, and every early return comes before anything is changed.
 */
#include "lumora/scene/ShadowZoneQuad.h"

#include "lumora/core/CMatrix4.h"
#include "lumora/scene/CFacingQuad.h"
#include "lumora/scene/IShadowVolumeSceneNode.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{

void drawShadowZone(video::IVideoDriver* driver, const video::SColor (&colors)[4])
{
	const boost::intrusive_ptr<video::CMaterial>& material = IShadowVolumeSceneNode::Material;
	if (driver == nullptr || !material ||
		IShadowVolumeSceneNode::TechniqueDraw >= material->getMaterialRenderer()->getTechniqueCount())
		return;
	// Held as copies, because the driver's own values are replaced before the draw.
	const core::CMatrix4<float> view = driver->getTransform(video::ETS_VIEW);
	const core::CMatrix4<float> world = driver->getTransform(video::ETS_WORLD);
	const core::CMatrix4<float> projection = driver->getTransform(video::ETS_PROJECTION);
	// Corners in clip space; the quad's corner k sits at texture corner (1, 1), (1, 0), (0, 1), (0, 0).
	CFacingQuad quad(driver);
	const float corners[4][2] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}};
	// Maps quad corners to the caller's colour order: corner 0 at (1, -1) is bottom right and
	// takes colors[3], corner 3 at (-1, 1) is top left and takes colors[0].
	const int colourOf[4] = {3, 1, 2, 0};
	for (std::uint32_t k = 0; k < 4; ++k)
	{
		quad.setPosition(k, core::vector3d<float>(corners[k][0], corners[k][1], 0));
		quad[k].Color = colors[colourOf[k]];
	}
	material->setTechnique(IShadowVolumeSceneNode::TechniqueDraw);
	driver->setTransform(video::ETS_VIEW, core::CMatrix4<float>());
	driver->setTransform(video::ETS_PROJECTION, core::CMatrix4<float>());
	quad.draw(*driver, material);
	driver->setTransform(video::ETS_VIEW, view);
	driver->setTransform(video::ETS_WORLD, world);
	driver->setTransform(video::ETS_PROJECTION, projection);
}

} // namespace scene
} // namespace lumora
