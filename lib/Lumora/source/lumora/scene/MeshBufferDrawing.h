#ifndef LUMORA_SCENE_MESHBUFFERDRAWING_H
#define LUMORA_SCENE_MESHBUFFERDRAWING_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialVertexAttributeMap.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}

namespace scene
{

//! What the mesh nodes share when they draw a buffer. A buffer without a material counts as solid.
bool isTransparentMaterial(const boost::intrusive_ptr<video::CMaterial>& material);

//! Sets the material with the map of its current technique (when there is one) and draws the
//! buffer's streams.
void drawMeshBuffer(video::IVideoDriver* driver, const boost::intrusive_ptr<CMeshBuffer>& buffer,
					const boost::intrusive_ptr<video::CMaterial>& material,
					const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& maps);

} // namespace scene
} // namespace lumora

#endif
