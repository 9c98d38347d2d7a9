/*
 * Skins with dual quaternions, which the shader receives as two parallel vector arrays.
 * prepareCache converts the joint matrices when the cache is marked stale, and skin uploads the
 * result to the material prepared for a buffer. The parameter ids are found by sub-id rather than
 * by declaration order and are remembered under the material's hash code.
 */
#include "lumora/collada/CColladaHardwareQuatSkinTechnique.h"

#include "lumora/collada/MaterialPasses.h"
#include "lumora/collada/SColladaGeometry.h"
#include "lumora/video/CMaterial.h"

namespace lumora
{
namespace collada
{
namespace detail
{

bool CColladaHardwareQuatSkinTechnique::checkAvailabilityStatic(const video::STechnique& technique)
{
	const video::IShader* shader = firstShader(technique);
	if (shader == nullptr)
		return false;
	const unsigned short first = shader->getParameterID(video::ESPT_BONE_QUATERNIONS, video::ESS_PRIMARY);
	if (first == video::INVALID_ID)
		return false;
	// The search resumes one past the first match; starting at the beginning again would find the
	// same parameter.
	const unsigned short second =
		shader->getParameterID(video::ESPT_BONE_QUATERNIONS, video::ESS_PRIMARY, static_cast<unsigned short>(first + 1));
	if (second == video::INVALID_ID)
		return false;
	const video::SShaderParameterDef* defs = shader->getParameters(video::ESS_PRIMARY);
	// Two parameters with the same sub-id would leave either the real or the dual part without a
	// destination.
	return defs[first].SubID != defs[second].SubID && readsSkinAttributes(technique);
}

void CColladaHardwareQuatSkinTechnique::prepareCache()
{
	// The flag marks the quaternions as stale. It is cleared once they are rebuilt, so further
	// calls return here until it is set again.
	if ((Cache.Flags & ESCF_QUATERNIONS) == 0)
		return;
	preparePtrCache();
	const auto count = static_cast<std::uint32_t>(Cache.JointPointers.size());
	Cache.DualQuaternions.resize(count);
	for (std::uint32_t j = 0; j < count; ++j)
		Cache.DualQuaternions[j] = core::dual_quaternion::fromMatrix(computeJointMatrix(j));
	Cache.Flags &= ~ESCF_QUATERNIONS;
}

bool CColladaHardwareQuatSkinTechnique::init(SSkinBuffer& buffer, scene::CMeshBuffer* source, video::IVideoDriver* driver,
											 bool)
{
	initProxyBuffer(source, buffer, Skin, driver);
	return false;
}

void CColladaHardwareQuatSkinTechnique::skin(SSkinBuffer& buffer, scene::CMeshBuffer*)
{
	video::CMaterial* material = prepareHardwareSkin(buffer);
	if (material == nullptr)
		return;
	const video::CMaterialRenderer& renderer = *material->getMaterialRenderer();
	const std::uint32_t hash = currentHashCode(*material);
	auto found = Data.find(hash);
	if (found == Data.end())
	{
		SHardwareData ids{{video::INVALID_ID, video::INVALID_ID}, renderer.getParameterID(video::ESPT_WEIGHT_MASK)};
		const std::uint16_t first = renderer.getParameterID(video::ESPT_BONE_QUATERNIONS);
		const std::uint16_t second = first != video::INVALID_ID
										 ? renderer.getParameterID(video::ESPT_BONE_QUATERNIONS, static_cast<std::uint16_t>(first + 1))
										 : video::INVALID_ID;
		// The sub-id is the slot index: if the first parameter found has sub-id 1, its id goes to
		// Parts[1]. The bound of 2 keeps the write inside the array, and a part that is not found
		// keeps INVALID_ID.
		for (const std::uint16_t id : {first, second})
			if (id != video::INVALID_ID && renderer.getParameterDef(id).SubID < 2)
				ids.Parts[renderer.getParameterDef(id).SubID] = id;
		found = Data.emplace(hash, ids).first;
	}
	const SHardwareData& ids = found->second;
	for (std::uint32_t j = 0; j < Cache.DualQuaternions.size(); ++j)
	{
		const core::dual_quaternion& d = Cache.DualQuaternions[j];
		// Both parts are attempted before the test, so a refusal of one does not hold back the
		// other. The loop ends only when both are refused for the same joint.
		const bool real = material->setParameter(ids.Parts[0], j, core::vector4d<float>(d.Rotation.X, d.Rotation.Y, d.Rotation.Z, d.Rotation.W));
		const bool dual = material->setParameter(ids.Parts[1], j, core::vector4d<float>(d.Dual.X, d.Dual.Y, d.Dual.Z, d.Dual.W));
		if (!real && !dual)
			break;
	}
	if (ids.WeightMask != video::INVALID_ID)
		material->setParameter(ids.WeightMask, 0, weightMask(Skin));
}

} // namespace detail
} // namespace collada
} // namespace lumora
