/*
 * Uploads joint matrices as a shader parameter array. A technique qualifies by its first shader's
 * parameters and skin attributes; init sets up the proxy buffer, and skin then copies the cached
 * matrices into the material prepared for that buffer.
 */
#include "lumora/collada/CColladaHardwareMatrixSkinTechnique.h"

#include "lumora/collada/SColladaGeometry.h"
#include "lumora/video/CMaterial.h"

namespace lumora
{
namespace collada
{
namespace detail
{

bool CColladaHardwareMatrixSkinTechnique::checkAvailabilityStatic(const video::STechnique& technique)
{
	const video::IShader* shader = firstShader(technique);
	return shader != nullptr && shader->getParameterID(video::ESPT_BONE_MATRICES, video::ESS_PRIMARY) != video::INVALID_ID &&
		   readsSkinAttributes(technique);
}

bool CColladaHardwareMatrixSkinTechnique::init(SSkinBuffer& buffer, scene::CMeshBuffer* source,
											   video::IVideoDriver* driver, bool)
{
	initProxyBuffer(source, buffer, Skin, driver);
	return false;
}

void CColladaHardwareMatrixSkinTechnique::skin(SSkinBuffer& buffer, scene::CMeshBuffer*)
{
	video::CMaterial* material = prepareHardwareSkin(buffer);
	if (material == nullptr)
		return;
	const video::CMaterialRenderer& renderer = *material->getMaterialRenderer();
	// Parameter ids are looked up once per material renderer and reused on later calls.
	auto found = Data.find(renderer.getId());
	if (found == Data.end())
		found = Data.emplace(renderer.getId(), SHardwareData{renderer.getParameterID(video::ESPT_BONE_MATRICES),
															 renderer.getParameterID(video::ESPT_WEIGHT_MASK)})
					.first;
	const SHardwareData& ids = found->second;
	// The first matrix the material refuses ends the upload, so joints past the shader's array are
	// not tried one by one.
	for (std::uint32_t j = 0; j < Cache.JointMatrices.size(); ++j)
		if (!material->setParameter(ids.BoneMatrices, j, Cache.JointMatrices[j]))
			break;
	if (ids.WeightMask != video::INVALID_ID)
		material->setParameter(ids.WeightMask, 0, weightMask(Skin));
}

} // namespace detail
} // namespace collada
} // namespace lumora
