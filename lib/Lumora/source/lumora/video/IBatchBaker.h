#ifndef LUMORA_VIDEO_IBATCHBAKER_H
#define LUMORA_VIDEO_IBATCHBAKER_H

#include <cstdint>
#include <vector>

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
class CMaterialRenderer;
class IShader;
class IVideoDriver;

//! Stands in for static geometry batching's baker interface until batching is built: what the
//! driver's draw-call batching asks of the baker of a shader. One reference after construction
//! (the one the process-wide baker map keeps).
class IBatchBaker : public IObject
{
public:
	//! Writes the primitives [firstPrimitive, endPrimitive) of one draw, over its vertices
	//! [vertexStart, vertexEnd), into the append buffer's streams from vertex dstVertexBase and
	//! triangle dstTriangle on, as 16-bit triangle lists.
	virtual void bake(const boost::intrusive_ptr<const CVertexStreams>& src, const CPrimitiveStream& srcPrimitive,
					  const CMaterial* material, unsigned char technique, const unsigned char* srcMap,
					  const boost::intrusive_ptr<CVertexStreams>& dst, CPrimitiveStream& dstPrimitive,
					  const CMaterial* batchMaterial, const unsigned char* dstMap, const IVideoDriver* driver,
					  std::uint32_t vertexStart, std::uint32_t vertexEnd, std::uint32_t firstPrimitive,
					  std::uint32_t endPrimitive, std::uint32_t dstVertexBase, std::uint32_t dstTriangle,
					  std::uint32_t attributeMask) = 0;
	//! The material a batch of draws in this material and technique is drawn with (technique 0),
	//! or null when such draws cannot be batched.
	virtual boost::intrusive_ptr<CMaterial> getBatchMaterial(const boost::intrusive_ptr<const CMaterial>& material,
															 unsigned char technique) = 0;
	//! The map of the append buffer's streams (stream index = attribute id).
	virtual const boost::intrusive_ptr<CVertexAttributeMap>& getVertexAttributeMap() const = 0;
	//! Lays the append buffer's vertex format out for the baker's shader.
	virtual void configureAppendBuffer(const boost::intrusive_ptr<scene::CAppendMeshBuffer>& buffer) = 0;
	//! Whether draws in the material and technique may join the batch begun by the last
	//! getBatchMaterial; false for a null material.
	virtual bool isCompatible(const boost::intrusive_ptr<const CMaterial>& material, unsigned char technique) const = 0;
};

//! Stands in for the generic batch baker until batching is built: it copies each draw's vertices
//! with the world matrix applied to positions (and its rotation to normals, tangents and
//! binormals) and rebases the indices, so a batch is drawn with an identity world. The batch is
//! drawn with a copy of the material that began it, which is only possible for a one-pass
//! technique 0: other draws are not batched. A material joins the batch when its renderer,
//! technique and every parameter value equal those of the material that began it.
class CGenericBaker : public IBatchBaker
{
public:
	//! The shader (not counted) and an attribute map over no streams.
	explicit CGenericBaker(const IShader* shader);

	void bake(const boost::intrusive_ptr<const CVertexStreams>& src, const CPrimitiveStream& srcPrimitive,
			  const CMaterial* material, unsigned char technique, const unsigned char* srcMap,
			  const boost::intrusive_ptr<CVertexStreams>& dst, CPrimitiveStream& dstPrimitive,
			  const CMaterial* batchMaterial, const unsigned char* dstMap, const IVideoDriver* driver,
			  std::uint32_t vertexStart, std::uint32_t vertexEnd, std::uint32_t firstPrimitive,
			  std::uint32_t endPrimitive, std::uint32_t dstVertexBase, std::uint32_t dstTriangle,
			  std::uint32_t attributeMask) override;
	boost::intrusive_ptr<CMaterial> getBatchMaterial(const boost::intrusive_ptr<const CMaterial>& material,
													 unsigned char technique) override;
	const boost::intrusive_ptr<CVertexAttributeMap>& getVertexAttributeMap() const override { return AttributeMap; }
	//! Position, Normal, Tangent and Binormal as 3 floats, Color0 and Color1 as 4 bytes, texture
	//! coordinates as 2 floats, in the shader's attribute order; the map sends each to its stream.
	void configureAppendBuffer(const boost::intrusive_ptr<scene::CAppendMeshBuffer>& buffer) override;
	bool isCompatible(const boost::intrusive_ptr<const CMaterial>& material, unsigned char technique) const override;

	const IShader* getShader() const { return Shader; }

protected:
	const IShader* Shader;
	boost::intrusive_ptr<CVertexAttributeMap> AttributeMap;
	// What the batch's material was copied from; pointers are compared, never followed (the batch
	// material keeps the renderer and the textures alive).
	const CMaterialRenderer* BatchRenderer = nullptr;
	std::vector<std::uint8_t> BatchValues;
};

} // namespace video
} // namespace lumora

#endif
