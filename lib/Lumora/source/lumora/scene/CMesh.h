#ifndef LUMORA_SCENE_CMESH_H
#define LUMORA_SCENE_CMESH_H

#include "lumora/core/SAllocator.h"
#include "lumora/scene/CMeshBufferList.h"
#include "lumora/scene/IMesh.h"

namespace lumora
{
namespace scene
{

//! The plain mesh: buffers in insertion order with their materials and maps, and a box that
//! starts as (-1, -1, -1)-(1, 1, 1) and changes only when set or recalculated.
class CMesh : public IMesh
{
public:
	//! Appends the buffer with its material and map; a null buffer is ignored. The box stays.
	void addMeshBuffer(const boost::intrusive_ptr<CMeshBuffer>& buffer, const boost::intrusive_ptr<video::CMaterial>& material,
					   const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map);
	//! The box of every buffer's positions over its vertex range; all zeros without buffers.
	void recalculateBoundingBox();

	//! The same buffer, material and map objects, and the same box.
	boost::intrusive_ptr<IMesh> clone() const override;
	std::uint32_t getMeshBufferCount() const override { return Buffers.size(); }
	boost::intrusive_ptr<CMeshBuffer> getMeshBuffer(std::uint32_t index) const override { return Buffers.getMeshBuffer(index); }
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const override { return Buffers.getMaterial(index); }
	boost::intrusive_ptr<video::CMaterialVertexAttributeMap> getMaterialVertexAttributeMap(std::uint32_t index) const override
	{
		return Buffers.getMaterialVertexAttributeMap(index);
	}
	//! Nothing for an index out of range.
	void setMaterial(std::uint32_t index, const boost::intrusive_ptr<video::CMaterial>& material,
					 const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map) override
	{
		Buffers.setMaterial(index, material, map);
	}
	const core::aabbox3d<float>& getBoundingBox() const override { return BoundingBox; }
	void setBoundingBox(const core::aabbox3d<float>& box) override { BoundingBox = box; }

private:
	CMeshBufferList<core::SAllocator<SMeshBufferEntry>> Buffers;
	core::aabbox3d<float> BoundingBox;
};

} // namespace scene
} // namespace lumora

#endif
