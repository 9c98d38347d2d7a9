#ifndef LUMORA_SCENE_IMESH_H
#define LUMORA_SCENE_IMESH_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialVertexAttributeMap.h"

namespace lumora
{
namespace scene
{

//! A mesh: an ordered list of mesh buffers, each drawn with its material and vertex-attribute map,
//! and a bounding box. Counted from 0: hold it in a boost::intrusive_ptr. Index arguments out of
//! range answer null.
class IMesh : public IObject
{
public:
	IMesh() { ReferenceCounter = 0; }

	//! A new mesh of the same content.
	virtual boost::intrusive_ptr<IMesh> clone() const = 0;
	virtual std::uint32_t getMeshBufferCount() const = 0;
	virtual boost::intrusive_ptr<CMeshBuffer> getMeshBuffer(std::uint32_t index) const = 0;
	virtual boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const = 0;
	virtual boost::intrusive_ptr<video::CMaterialVertexAttributeMap> getMaterialVertexAttributeMap(std::uint32_t index) const = 0;
	//! Replaces the material and the map of one buffer.
	virtual void setMaterial(std::uint32_t index, const boost::intrusive_ptr<video::CMaterial>& material,
							 const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map) = 0;
	virtual const core::aabbox3d<float>& getBoundingBox() const = 0;
	virtual void setBoundingBox(const core::aabbox3d<float>& box) = 0;
	//! The record of properties the mesh came with; none here.
	virtual const void* getUserProperty() const { return nullptr; }
};

} // namespace scene
} // namespace lumora

#endif
