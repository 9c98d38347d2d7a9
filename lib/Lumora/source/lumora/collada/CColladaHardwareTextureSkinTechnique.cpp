/*
 * Passes joint matrices to the shader through a texture one texel high, four texels per joint.
 * init must run before prepareCache, because it stores the driver that creates the texture.
 * prepareCache grows the texture when the joints no longer fit and refills it while its flag is
 * set; skin then binds the texture and the texel step to the buffer's material.
 */
#include "lumora/collada/CColladaHardwareTextureSkinTechnique.h"

#include "lumora/collada/MaterialPasses.h"
#include "lumora/collada/SColladaGeometry.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace collada
{
namespace detail
{
namespace
{
// Rounds up and keeps exact powers: 12 gives 16, 16 stays 16, and both 0 and 1 give 1.
std::uint32_t nextPowerOfTwo(std::uint32_t value)
{
	std::uint32_t result = 1;
	while (result < value)
		result <<= 1;
	return result;
}
} // namespace

bool CColladaHardwareTextureSkinTechnique::checkAvailabilityStatic(const video::STechnique& technique)
{
	const video::IShader* shader = firstShader(technique);
	return shader != nullptr && shader->getParameterID(video::ESPT_BONE_TEXTURE, video::ESS_PRIMARY) != video::INVALID_ID &&
		   shader->getParameterID(video::ESPT_BONE_TEXTURE_PARAMS, video::ESS_PRIMARY) != video::INVALID_ID &&
		   readsSkinAttributes(technique);
}

bool CColladaHardwareTextureSkinTechnique::init(SSkinBuffer& buffer, scene::CMeshBuffer* source,
												video::IVideoDriver* driver, bool)
{
	Driver = driver;
	initProxyBuffer(source, buffer, Skin, driver);
	return false;
}

void CColladaHardwareTextureSkinTechnique::prepareCache()
{
	if ((Cache.Flags & ESCF_TEXTURE) == 0)
		return;
	preparePtrCache();
	const auto joints = static_cast<std::uint32_t>(Cache.JointPointers.size());
	video::CTextureManager* textures = Driver != nullptr ? Driver->getTextureManager() : nullptr;
	// Leaving early, here or at the failures below, keeps the flag set, so the next call tries
	// again.
	if (textures == nullptr)
		return;
	// A texture that is wide enough is reused even when fewer joints are needed; only a narrower
	// one is replaced.
	if (!Cache.BoneTexture || Cache.BoneTexture->getWidth() < 4 * joints)
	{
		if (Cache.BoneTexture)
			textures->removeTexture(Cache.BoneTexture.get());
		Cache.BoneTexture.reset();
		// The mipmap option belongs to the driver, so it is turned off just for this texture and
		// restored straight after creation, before the result is checked.
		const bool mipMaps = Driver->getOption(video::EVDO_CREATE_MIP_MAPS);
		if (mipMaps)
			Driver->setOption(video::EVDO_CREATE_MIP_MAPS, false);
		video::STextureDesc desc;
		desc.Format = video::RGBA32F;
		const std::uint32_t width = 4 * joints;
		// Three joints need 12 texels: the width is 12 when the driver supports such sizes and 16
		// otherwise. With no joints it is still 1.
		desc.Width = static_cast<std::int32_t>((Driver->getFeatureFlags() & video::EVDF_NPOT_TEXTURES) ? (width < 1 ? 1 : width)
																									   : nextPowerOfTwo(width));
		desc.Height = 1;
		Cache.BoneTexture = textures->addTexture("TextureSkin", desc, false);
		if (mipMaps)
			Driver->setOption(video::EVDO_CREATE_MIP_MAPS, true);
		if (!Cache.BoneTexture)
			return;
		// Neighbouring texels hold different parts of a matrix, so filtering that blended them
		// would corrupt the values the shader reads.
		if (Cache.BoneTexture->getMinFilter() != 0)
			Cache.BoneTexture->setMinFilter(video::ETFT_NEAREST);
		if (Cache.BoneTexture->getMagFilter() != 0)
			Cache.BoneTexture->setMagFilter(video::ETFT_NEAREST);
		// Taken from the texture's real width, not from the joint count: a width of 16 gives
		// 0.0625.
		TexelStep = 1.0f / static_cast<float>(Cache.BoneTexture->getWidth());
	}
	auto* texels = static_cast<float*>(Cache.BoneTexture->map(video::EBMA_CPU_WRITE));
	if (texels == nullptr)
		return;
	for (std::uint32_t j = 0; j < joints; ++j)
	{
		const core::CMatrix4<float> m = computeJointMatrix(j);
		for (std::uint32_t k = 0; k < 4; ++k)
		{
			// Each texel takes every fourth element of the matrix, starting at k. For joint 2 and
			// k = 1 the texel starts at float 36 and holds elements 1, 5, 9 and 13.
			float* texel = texels + 4 * (4 * j + k);
			texel[0] = m[k];
			texel[1] = m[4 + k];
			texel[2] = m[8 + k];
			texel[3] = m[12 + k];
		}
	}
	Cache.BoneTexture->unmap();
	Cache.Flags &= ~ESCF_TEXTURE;
}

void CColladaHardwareTextureSkinTechnique::skin(SSkinBuffer& buffer, scene::CMeshBuffer*)
{
	video::CMaterial* material = prepareHardwareSkin(buffer);
	if (material == nullptr)
		return;
	const video::CMaterialRenderer& renderer = *material->getMaterialRenderer();
	const std::uint32_t hash = currentHashCode(*material);
	auto found = Data.find(hash);
	if (found == Data.end())
		found = Data.emplace(hash, SHardwareData{renderer.getParameterID(video::ESPT_BONE_TEXTURE),
												 renderer.getParameterID(video::ESPT_BONE_TEXTURE_PARAMS),
												 renderer.getParameterID(video::ESPT_WEIGHT_MASK)})
					.first;
	const SHardwareData& ids = found->second;
	material->setParameter(ids.Texture, 0, Cache.BoneTexture);
	material->setParameter(ids.Params, 0, TexelStep);
	if (ids.WeightMask != video::INVALID_ID)
		material->setParameter(ids.WeightMask, 0, weightMask(Skin));
}

} // namespace detail
} // namespace collada
} // namespace lumora
