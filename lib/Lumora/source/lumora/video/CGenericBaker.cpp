/*
 * Copies ranges of vertices and triangles into a shared destination buffer and supplies the
 * material to draw that batch with. configureAppendBuffer lays the destination out after the
 * shader's attributes, bake fills it, and getBatchMaterial builds a one-pass material on first use
 * and then keeps it in step with the source material. BatchMaterial and BatchRendererId carry that
 * material between calls. isCompatible compares against it, so it answers false until
 * getBatchMaterial has succeeded once.
 */
#include "lumora/video/CGenericBaker.h"

#include <cstdio>
#include <vector>

#include "lumora/scene/CAppendMeshBuffer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/IShader.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/MaterialParameterMatching.h"
#include "lumora/video/VertexRewriting.h"

namespace lumora
{
namespace video
{

CGenericBaker::CGenericBaker(const IShader* shader) : Shader(shader)
{
	// Starts without streams; configureAppendBuffer fills it for the buffer it has just laid out.
	BufferAttributeMap = new CVertexAttributeMap(boost::intrusive_ptr<const CVertexStreams>());
}

CGenericBaker::~CGenericBaker()
{
	BatchMaterial.reset();
	BufferAttributeMap.reset();
}

const SRenderPass* CGenericBaker::firstPass(const CMaterial& material, std::uint8_t technique)
{
	const CMaterialRenderer* renderer = material.getMaterialRenderer().get();
	// The tests run in this order because each one relies on the one before: a renderer, a
	// technique in range, then at least one pass to point at.
	if (renderer == nullptr || technique >= renderer->getTechniqueCount() ||
		renderer->getTechnique(technique).passCount == 0)
		return nullptr;
	return &renderer->getTechnique(technique).passes[0];
}

void CGenericBaker::configureAppendBuffer(const boost::intrusive_ptr<scene::CAppendMeshBuffer>& buffer)
{
	if (!buffer)
		return;
	buffer->reset();
	// Running byte offset of the next stream, and the vertex size at the end. Position, colour and
	// one texture coordinate land at 0, 12 and 16 and give a stride of 24.
	int offset = 0;
	bool colour = false;
	// Runs for every batch drawn: the pairs live on the stack, two per kept attribute (each
	// attribute kind once) and the added colour.
	std::uint8_t pairs[2 * (EVA_BINORMAL + 2)];
	std::size_t pairCount = 0;
	const std::uint8_t count = Shader != nullptr ? Shader->getVertexAttributeCount() : 0;
	for (std::uint8_t i = 0; i < count; ++i)
	{
		const std::uint32_t a = Shader->getVertexAttributes()[i].Type;
		// Leaves out kinds above EVA_BINORMAL, among them attributes the vocabulary did not know.
		// The 4 reserves room for this pair and for the colour pair that may follow the loop.
		if (a > EVA_BINORMAL || pairCount + 4 > sizeof(pairs))
			continue;
		const auto index = static_cast<unsigned char>(a);
		if (a == EVA_POSITION || a == EVA_NORMAL || a == EVA_TANGENT || a == EVA_BINORMAL)
			buffer->configureStream(index, offset, EVAVT_FLOAT, 3), offset += 12;
		else if (a == EVA_COLOR0 || a == EVA_COLOR1)
			buffer->configureStream(index, offset, EVAVT_UBYTE, 4), offset += 4, colour = true;
		else
			buffer->configureStream(index, offset, EVAVT_FLOAT, 2), offset += 8;
		// Source and destination index are the same, so the map pairs each attribute with itself.
		pairs[pairCount++] = index;
		pairs[pairCount++] = index;
	}
	// The extra colour is appended last, so it does not move the shader's own attributes, and only
	// if the shader reads neither colour itself.
	if (!colour && addsColour())
	{
		buffer->configureStream(EVA_COLOR0, offset, EVAVT_UBYTE, 4), offset += 4;
		pairs[pairCount++] = EVA_COLOR0;
		pairs[pairCount++] = EVA_COLOR0;
	}
	// The stride is known only once all streams have been placed.
	buffer->adjustStride(static_cast<unsigned short>(offset));
	BufferAttributeMap->set(buffer->getVertexStreams(), static_cast<std::uint32_t>(pairCount / 2), pairs, false);
}

bool CGenericBaker::buildBatchRenderer(const CMaterial& material, unsigned char technique)
{
	const SRenderPass* pass = firstPass(material, technique);
	// The renderer is used before the null checks below, so the caller must already have found a
	// pass in this technique, as getBatchMaterial does.
	IVideoDriver* driver = material.getMaterialRenderer()->getDriver();
	CMaterialRendererManager* manager = driver != nullptr ? driver->getMaterialRendererManager() : nullptr;
	// The manager builds one renderer at a time between begin and end, so nothing is started while
	// it is busy with another. The next getBatchMaterial call tries again.
	if (pass == nullptr || manager == nullptr || Shader == nullptr || manager->isCreating())
		return false;
	const std::uint16_t lights = material.getMaterialRenderer()->getBindedLightCount(technique, 0);
	// A counter names the batch renderers: no draw from the C library's generator, whose sequence
	// is the game's; a name a loaded renderer already has gets a suffix.
	static std::uint32_t batchRenderers = 0;
	// Large enough for any counter value: 13 letters, at most 10 digits and the NUL make 24.
	char name[32];
	std::snprintf(name, sizeof(name), "BatchRenderer%u", ++batchRenderers);
	if (!manager->beginMaterialRenderer(name, false))
		return false;
	addBatchTechniques(*manager, pass->renderState, lights);
	const std::uint16_t id = manager->endMaterialRenderer();
	const boost::intrusive_ptr<CMaterialRenderer>& renderer = manager->getMaterialRenderer(id);
	if (!renderer)
		return false;
	renderer->initParametersToIdentity();
	BatchMaterial = CMaterial::allocate(renderer);
	if (!BatchMaterial)
		return false;
	// Recorded last, so after a first build that failed earlier the id is still 0xFFFF and
	// getBatchMaterial builds again.
	BatchRendererId = id;
	return true;
}

void CGenericBaker::addBatchTechniques(CMaterialRendererManager& manager, const detail::renderpass::SRenderState& s,
									   std::uint16_t n)
{
	manager.beginTechnique("ZeTechnique", true);
	// Draws with the baker's own shader but the source pass's render state, so blending and depth
	// settings carry over to the batch.
	manager.addRenderPass(boost::intrusive_ptr<const IShader>(Shader), s, detail::material::SRenderState());
	manager.endTechnique(true, n);
}

void CGenericBaker::refreshRenderState(const detail::renderpass::SRenderState& s)
{
	// Technique 0, pass 0 is the single pass addBatchTechniques creates here.
	BatchMaterial->getMaterialRenderer()->setRenderState(0, 0, s);
}

boost::intrusive_ptr<CMaterial> CGenericBaker::getBatchMaterial(const boost::intrusive_ptr<const CMaterial>& material,
																unsigned char technique)
{
	const SRenderPass* pass = material ? firstPass(*material, technique) : nullptr;
	if (pass == nullptr)
		return nullptr;
	// Built on first use from the pass's current render state. Later calls reuse it and write the
	// state again only if the source's has changed.
	if (BatchRendererId == 0xFFFF || !BatchMaterial)
	{
		if (!buildBatchRenderer(*material, technique))
			return nullptr;
	}
	else if (const SRenderPass* batch = firstPass(*BatchMaterial, getBatchTechnique());
			 batch != nullptr && batch->renderState != pass->renderState)
		refreshRenderState(pass->renderState);
	// Runs on each call because the same BatchMaterial is handed out again: its values are those
	// of the latest source material, and earlier ones are overwritten.
	initParameters(material, technique);
	return BatchMaterial;
}

void CGenericBaker::initParameters(const boost::intrusive_ptr<const CMaterial>& material, unsigned char technique)
{
	std::uint16_t batchCount = 0, sourceCount = 0;
	const std::uint16_t* lb = core::getPassParameterIds(*BatchMaterial, 0, batchCount);
	const std::uint16_t* ls = core::getPassParameterIds(*material, technique, sourceCount);
	// Parameters are matched by their position in the two passes' id lists, not by name, so both
	// passes should use the same shader. With 5 ids against 3, the first 3 are copied and the rest
	// keep their values.
	for (std::uint16_t k = 0; k < batchCount && k < sourceCount; ++k)
		if (core::hasParameter(*BatchMaterial, lb[k]) && core::hasParameter(*material, ls[k]))
			core::copyParameter(BatchMaterial, lb[k], material, ls[k]);
}

bool CGenericBaker::isCompatible(const boost::intrusive_ptr<const CMaterial>& material, unsigned char technique) const
{
	if (!material || !BatchMaterial || firstPass(*material, technique) == nullptr)
		return false;
	// Compares the batch's technique 0 with the technique asked for.
	return BatchMaterial->isEquivalent(0, *material, technique);
}

void CGenericBaker::bake(const boost::intrusive_ptr<const CVertexStreams>& src, const CPrimitiveStream& srcPrimitive,
						 const CMaterial* material, unsigned char technique, const unsigned char* srcMap,
						 const boost::intrusive_ptr<CVertexStreams>& dst, CPrimitiveStream& dstPrimitive, const CMaterial*,
						 const unsigned char* dstMap, const IVideoDriver* driver, std::uint32_t vertexStart,
						 std::uint32_t vertexEnd, std::uint32_t firstPrimitive, std::uint32_t endPrimitive,
						 std::uint32_t dstVertexBase, std::uint32_t dstTriangle, std::uint32_t attributeMask)
{
	// Checked as a whole before anything is written, so a refused range leaves the destination as
	// it was. The caller is not told.
	if (!src || !dst || driver == nullptr ||
		!core::canRewrite(srcMap, *src, srcPrimitive, dstMap, *dst, dstPrimitive, material, technique, vertexStart,
						  vertexEnd, firstPrimitive, endPrimitive, dstVertexBase, dstTriangle, attributeMask))
		return;
	// The last argument is the distance the vertices move. With vertexStart 100 and dstVertexBase
	// 40 it is -60, taking vertex 105 to 45; the casts to int let it be negative.
	core::overridePrimitiveStream(srcPrimitive, firstPrimitive, endPrimitive, dstPrimitive, dstTriangle,
								  static_cast<int>(dstVertexBase) - static_cast<int>(vertexStart));
	// The stream functions get 16-bit positions, so the vertex ranges have to fit in 16 bits.
	const auto first = static_cast<std::uint16_t>(vertexStart), end = static_cast<std::uint16_t>(vertexEnd),
			   base = static_cast<std::uint16_t>(dstVertexBase);
	// The choice is a template argument and so has to be spelled out as two calls; they differ in
	// the second flag alone.
	if (transformsTexCoords())
		core::overrideVertexStreams<true, true, true>(srcMap, src, first, end, dstMap, dst, material, technique, driver,
													   base, attributeMask);
	else
		core::overrideVertexStreams<true, false, true>(srcMap, src, first, end, dstMap, dst, material, technique, driver,
														base, attributeMask);
}

} // namespace video
} // namespace lumora
