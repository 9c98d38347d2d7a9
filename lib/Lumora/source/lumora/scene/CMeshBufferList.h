#ifndef LUMORA_SCENE_CMESHBUFFERLIST_H
#define LUMORA_SCENE_CMESHBUFFERLIST_H

#include <cstdint>
#include <memory>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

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

//! The buffer list meshes keep, with the IMesh look-ups over it: null, or nothing, past the end.
template <typename Allocator = std::allocator<SMeshBufferEntry>>
class CMeshBufferList
{
public:
	std::uint32_t size() const { return static_cast<std::uint32_t>(Entries.size()); }
	void push(const SMeshBufferEntry& entry) { Entries.push_back(entry); }
	const std::vector<SMeshBufferEntry, Allocator>& entries() const { return Entries; }

	boost::intrusive_ptr<CMeshBuffer> getMeshBuffer(std::uint32_t index) const
	{
		return index < Entries.size() ? Entries[index].Buffer : nullptr;
	}
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t index) const
	{
		return index < Entries.size() ? Entries[index].Material : nullptr;
	}
	boost::intrusive_ptr<video::CMaterialVertexAttributeMap> getMaterialVertexAttributeMap(std::uint32_t index) const
	{
		return index < Entries.size() ? Entries[index].Map : nullptr;
	}
	void setMaterial(std::uint32_t index, const boost::intrusive_ptr<video::CMaterial>& material,
					 const boost::intrusive_ptr<video::CMaterialVertexAttributeMap>& map)
	{
		if (index >= Entries.size())
			return;
		Entries[index].Material = material;
		Entries[index].Map = map;
	}

private:
	std::vector<SMeshBufferEntry, Allocator> Entries;
};

} // namespace scene
} // namespace lumora

#endif
