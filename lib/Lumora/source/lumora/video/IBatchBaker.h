#ifndef LUMORA_VIDEO_IBATCHBAKER_H
#define LUMORA_VIDEO_IBATCHBAKER_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexAttributeMap.h"
#include "lumora/video/CVertexStreams.h"

namespace lumora
{
namespace scene
{
class CAppendMeshBuffer;
}

namespace video
{
class CMaterial;
class IVideoDriver;

//! What the driver's draw-call batching asks of the baker of a shader: whether a material may
//! join the batch being filled, the batch's own material, the append buffer's layout and the
//! conversion of each draw into it. One reference after construction (the one the process-wide
//! baker map keeps).
class IBatchBaker : public IObject
{
public:
	//! Writes the primitives [firstPrimitive, endPrimitive) of one draw, over its vertices
	//! [vertexStart, vertexEnd), into the append buffer's streams from vertex dstVertexBase and
	//! triangle dstTriangle on, as 16-bit triangle lists. A draw that would read or write past a
	//! buffer writes nothing (logged).
	virtual void bake(const boost::intrusive_ptr<const CVertexStreams>& src, const CPrimitiveStream& srcPrimitive,
					  const CMaterial* material, unsigned char technique, const unsigned char* srcMap,
					  const boost::intrusive_ptr<CVertexStreams>& dst, CPrimitiveStream& dstPrimitive,
					  const CMaterial* batchMaterial, const unsigned char* dstMap, const IVideoDriver* driver,
					  std::uint32_t vertexStart, std::uint32_t vertexEnd, std::uint32_t firstPrimitive,
					  std::uint32_t endPrimitive, std::uint32_t dstVertexBase, std::uint32_t dstTriangle,
					  std::uint32_t attributeMask) = 0;
	//! The baker's one batch material, prepared for draws in this material and technique; null
	//! when the material has no pass to batch.
	virtual boost::intrusive_ptr<CMaterial> getBatchMaterial(const boost::intrusive_ptr<const CMaterial>& material,
															 unsigned char technique) = 0;
	//! The map of the append buffer's streams (the dstMap of bake).
	virtual const boost::intrusive_ptr<CVertexAttributeMap>& getVertexAttributeMap() const = 0;
	//! Lays the append buffer's vertex format out for the baker's shader.
	virtual void configureAppendBuffer(const boost::intrusive_ptr<scene::CAppendMeshBuffer>& buffer) = 0;
	//! Whether draws in the material and technique may join the current batch; false for a null
	//! material.
	virtual bool isCompatible(const boost::intrusive_ptr<const CMaterial>& material, unsigned char technique) const = 0;
};

} // namespace video
} // namespace lumora

#endif
