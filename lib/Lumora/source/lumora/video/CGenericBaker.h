#ifndef LUMORA_VIDEO_CGENERICBAKER_H
#define LUMORA_VIDEO_CGENERICBAKER_H

#include <cstdint>

#include "lumora/video/CMaterial.h"
#include "lumora/video/IBatchBaker.h"
#include "lumora/video/RenderStateEnums.h"

namespace lumora
{
namespace video
{
class CMaterialRendererManager;
class IShader;

//! The batch baker of a programmable shader, and the base of the fixed-function ones: it owns
//! one batch material renderer (built on the first getBatchMaterial, a technique "ZeTechnique"
//! with one pass of the shader) and one material of it, refreshed for every batch. Materials join
//! a batch when they draw alike (CMaterial::isEquivalent); vertices are copied under the world
//! matrix, texture coordinates as they are.
class CGenericBaker : public IBatchBaker
{
public:
	//! The shader (not counted) and an attribute map over no streams.
	explicit CGenericBaker(const IShader* shader);
	~CGenericBaker() override;

	void bake(const boost::intrusive_ptr<const CVertexStreams>& src, const CPrimitiveStream& srcPrimitive,
			  const CMaterial* material, unsigned char technique, const unsigned char* srcMap,
			  const boost::intrusive_ptr<CVertexStreams>& dst, CPrimitiveStream& dstPrimitive,
			  const CMaterial* batchMaterial, const unsigned char* dstMap, const IVideoDriver* driver,
			  std::uint32_t vertexStart, std::uint32_t vertexEnd, std::uint32_t firstPrimitive,
			  std::uint32_t endPrimitive, std::uint32_t dstVertexBase, std::uint32_t dstTriangle,
			  std::uint32_t attributeMask) override;
	boost::intrusive_ptr<CMaterial> getBatchMaterial(const boost::intrusive_ptr<const CMaterial>& material,
													 unsigned char technique) override;
	const boost::intrusive_ptr<CVertexAttributeMap>& getVertexAttributeMap() const override { return BufferAttributeMap; }
	//! Position, Normal, Tangent and Binormal as 3 floats, Color0 and Color1 as 4 bytes, texture
	//! coordinates as 2 floats, packed in the shader's attribute order; attributes past Binormal
	//! are left out.
	void configureAppendBuffer(const boost::intrusive_ptr<scene::CAppendMeshBuffer>& buffer) override;
	bool isCompatible(const boost::intrusive_ptr<const CMaterial>& material, unsigned char technique) const override;

	const IShader* getShader() const { return Shader; }
	std::uint16_t getBatchRendererId() const { return BatchRendererId; }
	const boost::intrusive_ptr<CMaterial>& getBatchMaterial() const { return BatchMaterial; }
	//! Drops the batch material (and with it the batch renderer) before the baker goes: the
	//! renderer's pass holds the shader, which holds the baker.
	virtual void releaseBatchMaterial()
	{
		BatchMaterial.reset();
		BatchRendererId = 0xFFFF;
	}
	//! The technique of the batch material that batches draw with.
	virtual std::uint8_t getBatchTechnique() const { return 0; }

protected:
	//! Adds the batch renderer's techniques (one pass each, render state s, n lights).
	virtual void addBatchTechniques(CMaterialRendererManager& manager, const detail::renderpass::SRenderState& s,
									std::uint16_t n);
	//! Gives the batch renderer the render state: the generic and unlit bakers' technique 0.
	virtual void refreshRenderState(const detail::renderpass::SRenderState& s);
	//! Fills the batch material's parameters from the source.
	virtual void initParameters(const boost::intrusive_ptr<const CMaterial>& material, unsigned char technique);
	//! Whether the layout adds Color0 when the shader reads no colour.
	virtual bool addsColour() const { return false; }
	//! Copies with texture matrices applied (the fixed-function bakers).
	virtual bool transformsTexCoords() const { return false; }

	//! Pass 0 of the technique, or null.
	static const SRenderPass* firstPass(const CMaterial& material, std::uint8_t technique);

	const IShader* Shader;
	boost::intrusive_ptr<CVertexAttributeMap> BufferAttributeMap;
	std::uint16_t BatchRendererId = 0xFFFF;
	boost::intrusive_ptr<CMaterial> BatchMaterial;

private:
	//! Builds the batch renderer and its material from the source's pass state.
	bool buildBatchRenderer(const CMaterial& material, unsigned char technique);
};

} // namespace video
} // namespace lumora

#endif
