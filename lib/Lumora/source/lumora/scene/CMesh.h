#ifndef LUMORA_SCENE_CMESH_H
#define LUMORA_SCENE_CMESH_H

#include <vector>

#include "lumora/core/SAllocator.h"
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
	//! One buffer of the list; the material and the map may be null.
	struct SBuffer
	{
		boost::intrusive_ptr<CMeshBuffer> Buffer;
		boost::intrusive_ptr<video::CMaterial> Material;
		boost::intrusive_ptr<video::CMaterialVertexAttributeMap> Map;
	};

	//! Appends the buffer with its material and map; a null buffer is ignored. The box stays.
	void addMeshBuffer(const boost::intrusive_ptr<CMeshBuffer>& buffer, const boost::intrusive_ptr<video::CMaterial>& material,
					   const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map);
	//! The box of every buffer's positions over its vertex range; all zeros without buffers.
	void recalculateBoundingBox();

	//! The same buffer, material and map objects, and the same box.
	boost::intrusive_ptr<IMesh> clone() const override;
	std::uint32_t getMeshBufferCount() const override { return static_cast<std::uint32_t>(Buffers.size()); }
	boost::intrusive_ptr<CMeshBuffer> getMeshBuffer(std::uint32_t index) const override;
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const override;
	boost::intrusive_ptr<video::CMaterialVertexAttributeMap> getMaterialVertexAttributeMap(std::uint32_t index) const override;
	//! Nothing for an index out of range.
	void setMaterial(std::uint32_t index, const boost::intrusive_ptr<video::CMaterial>& material,
					 const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map) override;
	const core::aabbox3d<float>& getBoundingBox() const override { return BoundingBox; }
	void setBoundingBox(const core::aabbox3d<float>& box) override { BoundingBox = box; }

private:
	std::vector<SBuffer, core::SAllocator<SBuffer>> Buffers;
	core::aabbox3d<float> BoundingBox;
};

} // namespace scene
} // namespace lumora

#endif
