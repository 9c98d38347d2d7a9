#ifndef LUMORA_SCENE_CBUFFERLISTMESH_H
#define LUMORA_SCENE_CBUFFERLISTMESH_H

#include <cstdint>
#include <memory>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/aabbox3d.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialVertexAttributeMap.h"

namespace lumora
{
namespace scene
{

//! One buffer of a mesh with its material and vertex-attribute map; either may be null.
struct SMeshBufferEntry
{
	boost::intrusive_ptr<CMeshBuffer> Buffer;
	boost::intrusive_ptr<video::CMaterial> Material;
	boost::intrusive_ptr<video::CMaterialVertexAttributeMap> Map;
};

//! A mesh interface (TMesh, a scene IMesh or one derived from it) answered from a list of buffers
//! and a box the derived mesh fills: look-ups past the end answer null, and setMaterial past the
//! end does nothing. TMesh's constructors are kept.
template <class TMesh, class TAllocator = std::allocator<SMeshBufferEntry>>
class CBufferListMesh : public TMesh
{
public:
	using TMesh::TMesh;

	std::uint32_t getMeshBufferCount() const override { return static_cast<std::uint32_t>(Buffers.size()); }
	boost::intrusive_ptr<CMeshBuffer> getMeshBuffer(std::uint32_t index) const override
	{
		return index < Buffers.size() ? Buffers[index].Buffer : nullptr;
	}
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const override
	{
		return index < Buffers.size() ? Buffers[index].Material : nullptr;
	}
	boost::intrusive_ptr<video::CMaterialVertexAttributeMap> getMaterialVertexAttributeMap(std::uint32_t index) const override
	{
		return index < Buffers.size() ? Buffers[index].Map : nullptr;
	}
	void setMaterial(std::uint32_t index, const boost::intrusive_ptr<video::CMaterial>& material,
					 const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map) override
	{
		if (index >= Buffers.size())
			return;
		Buffers[index].Material = material;
		Buffers[index].Map = map;
	}
	const core::aabbox3d<float>& getBoundingBox() const override { return BoundingBox; }
	void setBoundingBox(const core::aabbox3d<float>& box) override { BoundingBox = box; }

protected:
	std::vector<SMeshBufferEntry, TAllocator> Buffers;
	core::aabbox3d<float> BoundingBox;
};

} // namespace scene
} // namespace lumora

#endif
