/*
 * Tells whether a material is transparent and draws one mesh buffer, setting the material before
 * the streams go out.
 */
#include "lumora/scene/MeshBufferDrawing.h"

#include "lumora/scene/RenderListOrder.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{

bool isTransparentMaterial(const boost::intrusive_ptr<video::CMaterial>& material)
{
	return material && isTransparent(*material);
}

void drawMeshBuffer(video::IVideoDriver* driver, const boost::intrusive_ptr<CMeshBuffer>& buffer,
					const boost::intrusive_ptr<video::CMaterial>& material,
					const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& maps)
{
	// Without a material the technique is 0, and that same 0 then selects the entry of the
	// attribute map.
	const std::uint8_t technique = material ? material->getTechnique() : 0;
	driver->setMaterial(material, technique, maps ? &maps->get(technique, 0) : nullptr);
	driver->draw(buffer->getVertexStreams(), buffer->getPrimitiveStream(), buffer->getDriverBindingSlot(), buffer);
}

} // namespace scene
} // namespace lumora
