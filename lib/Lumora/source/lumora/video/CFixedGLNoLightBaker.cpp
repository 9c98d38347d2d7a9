/*
 * Carries parameters from a source material into a batch material by position in their pass lists,
 * and decides whether another material fits the same batch. Texture matrices and diffuse colours
 * are special in both steps: initParameters gives them neutral values through setNeutral, and
 * isCompatible leaves them out, so materials that differ only in them can share a batch. The batch
 * side is read from technique 0.
 */
#include "lumora/video/CFixedGLNoLightBaker.h"

#include "lumora/video/CFixedGLShader.h"
#include "lumora/video/MaterialParameterMatching.h"

namespace lumora
{
namespace video
{

CFixedGLNoLightBaker::CFixedGLNoLightBaker(const CFixedGLShader* shader) : CGenericBaker(shader) {}

const CFixedGLShader* CFixedGLNoLightBaker::getShader() const
{
	return Shader != nullptr ? Shader->asFixedGLShader() : nullptr;
}

// The result tells initParameters whether the parameter is settled; false means the source value
// is to be copied instead.
bool CFixedGLNoLightBaker::setNeutral(std::uint16_t batchId) const
{
	const SShaderParameterDef& def = BatchMaterial->getMaterialRenderer()->getParameterDef(batchId);
	if (def.Type == ESPT_TEXTURE_MATRIX)
	{
		for (std::uint32_t i = 0; i < def.ArraySize; ++i)
			BatchMaterial->setParameter(batchId, i, core::CMatrix4<float>());
		return true;
	}
	if (def.Type != ESPT_DIFFUSE_COLOR)
		return false;
	for (std::uint32_t i = 0; i < def.ArraySize; ++i)
	{
		// The value is written in the type the definition declares, opaque white either way.
		if (def.ValueType == ESPVT_COLORF)
			BatchMaterial->setParameter(batchId, i, SColorf(1.0f, 1.0f, 1.0f, 1.0f));
		else
			BatchMaterial->setParameter(batchId, i, SColor(0xFFFFFFFFu));
	}
	return true;
}

void CFixedGLNoLightBaker::initParameters(const boost::intrusive_ptr<const CMaterial>& material, unsigned char technique)
{
	std::uint16_t batchCount = 0, sourceCount = 0;
	const std::uint16_t* lb = core::getPassParameterIds(*BatchMaterial, 0, batchCount);
	const std::uint16_t* ls = core::getPassParameterIds(*material, technique, sourceCount);
	for (std::uint16_t k = 0; k < batchCount; ++k)
	{
		// setNeutral is called here for its effect, and the presence test has to come first
		// because it guards the definition lookup inside.
		if (!core::hasParameter(*BatchMaterial, lb[k]) || setNeutral(lb[k]))
			continue;
		if (k < sourceCount && core::hasParameter(*material, ls[k]))
			core::copyParameter(BatchMaterial, lb[k], material, ls[k]);
	}
}

bool CFixedGLNoLightBaker::isCompatible(const boost::intrusive_ptr<const CMaterial>& material,
										unsigned char technique) const
{
	if (!material || !BatchMaterial)
		return false;
	const SRenderPass* source = firstPass(*material, technique);
	const SRenderPass* batch = firstPass(*BatchMaterial, 0);
	if (source == nullptr || batch == nullptr || source->shader != batch->shader ||
		source->renderState != batch->renderState)
		return false;
	std::uint16_t batchCount = 0, sourceCount = 0;
	const std::uint16_t* lb = core::getPassParameterIds(*BatchMaterial, 0, batchCount);
	const std::uint16_t* ls = core::getPassParameterIds(*material, technique, sourceCount);
	const CMaterialRenderer& renderer = *BatchMaterial->getMaterialRenderer();
	// Only the common length is compared: with 5 batch entries and 3 source entries, the last two
	// are passed over.
	for (std::uint16_t k = 0; k < batchCount && k < sourceCount; ++k)
	{
		const bool inBatch = core::hasParameter(*BatchMaterial, lb[k]);
		if (!inBatch && !core::hasParameter(*material, ls[k]))
			continue; // a global on both sides
		if (inBatch)
		{
			const std::uint16_t type = renderer.getParameterDef(lb[k]).Type;
			if (type == ESPT_TEXTURE_MATRIX || type == ESPT_DIFFUSE_COLOR)
				continue;
		}
		if (!core::compareParameter(BatchMaterial, lb[k], material, ls[k]))
			return false;
	}
	return true;
}

} // namespace video
} // namespace lumora
