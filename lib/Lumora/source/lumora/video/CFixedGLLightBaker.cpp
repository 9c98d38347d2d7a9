/*
 * Fits materials to a batch material whose renderer can hold two techniques, one with the colour
 * material switch off and one with it on. addBatchTechniques builds the pair through
 * getShaderVariant, initParameters selects the technique that agrees with the source shader and
 * copies values by position in the pass's parameter list, and isCompatible tests further materials
 * against the selected technique. Both walk the two lists with the same shift, so a change to the
 * pairing in one has to be made in the other.
 */
#include "lumora/video/CFixedGLLightBaker.h"

#include "lumora/core/RandomString.h"
#include "lumora/video/CFixedGLShader.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/MaterialParameterMatching.h"

namespace lumora
{
namespace video
{
namespace
{
// A null shader and one that is not fixed-function both answer false, so callers need no check of
// their own.
bool shaderHasColorMaterial(const IShader* shader)
{
	const CFixedGLShader* fixed = shader != nullptr ? shader->asFixedGLShader() : nullptr;
	return fixed != nullptr && fixed->getVertexState()->getColorMaterialEnable();
}

bool isParameterOfType(const CMaterial& material, std::uint16_t id, E_SHADER_PARAMETER_TYPE type)
{
	return core::hasParameter(material, id) && material.getMaterialRenderer()->getParameterDef(id).Type == type;
}
} // namespace

CFixedGLLightBaker::CFixedGLLightBaker(const CFixedGLShader* shader) : CFixedGLNoLightBaker(shader) {}

CFixedGLLightBaker::~CFixedGLLightBaker() { VariantShader.reset(); }

bool CFixedGLLightBaker::addsColour() const { return shaderHasColorMaterial(Shader); }

boost::intrusive_ptr<const IShader> CFixedGLLightBaker::getShaderVariant(bool colorMaterial)
{
	const CFixedGLShader* shader = getShader();
	if (shader == nullptr)
		return nullptr;
	if (shader->getVertexState()->getColorMaterialEnable() == colorMaterial)
		return boost::intrusive_ptr<const IShader>(shader);
	// One cached variant is enough: the switch has two settings and the shader itself covers one,
	// so only the opposite setting gets this far. Without a driver or a shader manager the cached
	// pointer is returned as it is, which may be null.
	if (VariantShader || shader->getDriver() == nullptr || shader->getDriver()->getShaderManager() == nullptr)
		return VariantShader;
	CFixedGLShaderManager* manager = shader->getDriver()->getShaderManager()->asFixedGLShaderManager();
	if (manager == nullptr)
		return nullptr;
	// Changes a copy of the vertex state, so the source shader keeps its own setting.
	SFixedGLShaderVertexState vertexState = *shader->getVertexState();
	vertexState.setColorMaterialEnable(colorMaterial);
	VariantShader = manager->createShader(core::randomString(14).c_str(), vertexState, *shader->getFragmentState());
	return VariantShader;
}

void CFixedGLLightBaker::addBatchTechniques(CMaterialRendererManager& manager,
											const detail::renderpass::SRenderState& s, std::uint16_t n)
{
	// Technique 0 has colour material off and technique 1 has it on; initParameters relies on this
	// order.
	const char* names[2] = {"NoColorMaterial", "ColorMaterial"};
	for (int t = 0; t < 2; ++t)
	{
		manager.beginTechnique(names[t], true);
		manager.addRenderPass(getShaderVariant(t == 1), s, detail::material::SRenderState());
		manager.endTechnique(true, n);
	}
}

void CFixedGLLightBaker::refreshRenderState(const detail::renderpass::SRenderState& s)
{
	CMaterialRenderer& renderer = *BatchMaterial->getMaterialRenderer();
	for (std::uint8_t t = 0; t < renderer.getTechniqueCount() && t < 2; ++t)
		renderer.setRenderState(t, 0, s);
}

void CFixedGLLightBaker::initParameters(const boost::intrusive_ptr<const CMaterial>& material, unsigned char technique)
{
	const SRenderPass* source = firstPass(*material, technique);
	const bool colorMaterial = source != nullptr && shaderHasColorMaterial(source->shader.get());
	// A renderer with a single technique gets index 0 even when the source shader uses colour
	// material, because index 1 would not exist.
	BatchTechnique = colorMaterial && BatchMaterial->getMaterialRenderer()->getTechniqueCount() > 1 ? 1 : 0;
	BatchMaterial->setTechnique(BatchTechnique);
	std::uint16_t nb = 0, ns = 0;
	const std::uint16_t* lb = core::getPassParameterIds(*BatchMaterial, BatchTechnique, nb);
	const std::uint16_t* ls = core::getPassParameterIds(*material, technique, ns);
	if (nb == 0 || ns == 0)
		return;
	if (core::hasParameter(*BatchMaterial, lb[0]) && core::hasParameter(*material, ls[0]))
		core::copyParameter(BatchMaterial, lb[0], material, ls[0]);
	// With colour material on, an ambient colour in second place of the source list is skipped:
	// batch entry 1 then takes source entry 2, and batch entry 2 takes source entry 3.
	std::uint16_t ks = colorMaterial && ns > 1 && isParameterOfType(*material, ls[1], ESPT_AMBIENT_COLOR) ? 2 : 1;
	for (std::uint16_t kb = 1; kb < nb && ks < ns; ++kb, ++ks)
	{
		// An id the batch material does not hold still uses up a place on both sides, which keeps
		// the pairing in step.
		if (!core::hasParameter(*BatchMaterial, lb[kb]))
			continue;
		// The source's texture matrix is not copied, and isCompatible passes over it, so materials
		// that differ only there can share a batch.
		if (isParameterOfType(*BatchMaterial, lb[kb], ESPT_TEXTURE_MATRIX))
			setNeutral(lb[kb]);
		else if (core::hasParameter(*material, ls[ks]))
			core::copyParameter(BatchMaterial, lb[kb], material, ls[ks]);
	}
}

bool CFixedGLLightBaker::isCompatible(const boost::intrusive_ptr<const CMaterial>& material,
									  unsigned char technique) const
{
	if (!material || !BatchMaterial)
		return false;
	const SRenderPass* source = firstPass(*material, technique);
	const SRenderPass* batch = firstPass(*BatchMaterial, BatchMaterial->getTechnique());
	// Shaders are compared by address: two separately created shaders with equal states do not
	// match.
	if (source == nullptr || batch == nullptr || source->shader != batch->shader ||
		source->renderState != batch->renderState)
		return false;
	std::uint16_t nb = 0, ns = 0;
	const std::uint16_t* lb = core::getPassParameterIds(*BatchMaterial, BatchMaterial->getTechnique(), nb);
	const std::uint16_t* ls = core::getPassParameterIds(*material, technique, ns);
	std::uint16_t kb = 0, ks = 0;
	if (!shaderHasColorMaterial(batch->shader.get()))
	{
		// The material colours are not in the vertices: they must agree.
		for (; kb < 2 && kb < nb && kb < ns; ++kb, ++ks)
			if (!core::compareParameter(BatchMaterial, lb[kb], material, ls[kb]))
				return false;
	}
	else
	{
		// Entry 0 is not compared here, nor is a source ambient colour at entry 1. With nb = 3 and
		// ns = 4, batch entries 1 and 2 meet source entries 2 and 3.
		kb = 1;
		ks = ns > 1 && isParameterOfType(*material, ls[1], ESPT_AMBIENT_COLOR) ? 2 : 1;
	}
	for (; kb < nb && ks < ns; ++kb, ++ks)
	{
		if (!core::hasParameter(*BatchMaterial, lb[kb]))
		{
			// Absent on both sides counts as equal; held by the source alone does not.
			if (core::hasParameter(*material, ls[ks]))
				return false;
			continue;
		}
		if (isParameterOfType(*BatchMaterial, lb[kb], ESPT_TEXTURE_MATRIX))
			continue;
		if (!core::compareParameter(BatchMaterial, lb[kb], material, ls[ks]))
			return false;
	}
	return true;
}

} // namespace video
} // namespace lumora
