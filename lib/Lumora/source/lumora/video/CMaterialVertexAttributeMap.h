#ifndef LUMORA_VIDEO_CMATERIALVERTEXATTRIBUTEMAP_H
#define LUMORA_VIDEO_CMATERIALVERTEXATTRIBUTEMAP_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CVertexAttributeMap.h"
#include "lumora/video/CVertexStreams.h"

namespace lumora
{
namespace video
{

//! One vertex-attribute map per render pass of a material renderer (all techniques, in
//! technique and pass order), for meshes whose passes read their streams differently. Header
//! and pass entries are one block; counted from 0, the last release frees it.
class CMaterialVertexAttributeMap
{
public:
	//! Every pass map empty; null for a null renderer or when the block cannot be allocated.
	static boost::intrusive_ptr<CMaterialVertexAttributeMap> allocate(const boost::intrusive_ptr<CMaterialRenderer>& renderer);
	//! Every pass its own new map over the streams.
	static boost::intrusive_ptr<CMaterialVertexAttributeMap> allocate(const boost::intrusive_ptr<CMaterialRenderer>& renderer,
																	  const boost::intrusive_ptr<const CVertexStreams>& streams);

	//! Stores the map of a pass; ignored for a pass the renderer does not have.
	void set(std::uint8_t technique, std::uint8_t pass, const boost::intrusive_ptr<CVertexAttributeMap>& map);
	//! The map of a pass (an empty pointer for a pass the renderer does not have).
	const boost::intrusive_ptr<CVertexAttributeMap>& get(std::uint8_t technique, std::uint8_t pass) const;

	const boost::intrusive_ptr<CMaterialRenderer>& getMaterialRenderer() const { return Renderer; }
	std::uint32_t getPassCount() const { return PassCount; }
	std::int32_t getReferenceCount() const { return RefCount; }

private:
	friend void intrusive_ptr_add_ref(const CMaterialVertexAttributeMap* map);
	friend void intrusive_ptr_release(const CMaterialVertexAttributeMap* map);

	explicit CMaterialVertexAttributeMap(const boost::intrusive_ptr<CMaterialRenderer>& renderer);
	~CMaterialVertexAttributeMap();
	//! Entry index of the pass, or -1.
	int passIndex(std::uint8_t technique, std::uint8_t pass) const;

	mutable std::int32_t RefCount = 0;
	boost::intrusive_ptr<CMaterialRenderer> Renderer;
	std::uint32_t PassCount;
	boost::intrusive_ptr<CVertexAttributeMap>* PassMaps; // PassCount entries after the header
};

void intrusive_ptr_add_ref(const CMaterialVertexAttributeMap* map);
void intrusive_ptr_release(const CMaterialVertexAttributeMap* map);

} // namespace video
} // namespace lumora

#endif
