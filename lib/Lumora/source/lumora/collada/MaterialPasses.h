#ifndef LUMORA_COLLADA_MATERIALPASSES_H
#define LUMORA_COLLADA_MATERIALPASSES_H
// What the deforming meshes read of a material's current technique.

#include <cstdint>

#include "lumora/video/CMaterial.h"

namespace lumora
{
namespace collada
{

//! The first pass of the material's current technique, or null (no material, a technique the
//! renderer lacks, or no passes).
inline const video::SRenderPass* firstPassOf(const video::CMaterial* material)
{
	if (material == nullptr || !material->getMaterialRenderer())
		return nullptr;
	const video::CMaterialRenderer& renderer = *material->getMaterialRenderer();
	const std::uint8_t technique = material->getTechnique();
	if (technique >= renderer.getTechniqueCount())
		return nullptr;
	const video::STechnique& t = renderer.getTechnique(technique);
	return t.passCount > 0 ? t.passes : nullptr;
}

//! The vertex attributes the shader of that pass reads (0 without one).
inline std::uint32_t firstPassAttributeMask(const video::CMaterial* material)
{
	const video::SRenderPass* pass = firstPassOf(material);
	return pass != nullptr && pass->shader ? pass->shader->getVertexAttributeMask() : 0;
}

//! The hash code of the material's current technique, refreshed first when it is stale.
inline std::uint32_t currentHashCode(const video::CMaterial& material)
{
	const std::uint8_t technique = material.getTechnique();
	if (material.getState().hashDirtyMask & (1u << (technique & 7)))
		material.updateHashCode(technique);
	return material.getHashCode(technique);
}

//! Position and normal: what deforming meshes compute.
constexpr std::uint32_t kPositionNormalMask = 0x20001u;
//! Position, normal and the first colour.
constexpr std::uint32_t kPositionNormalColorMask = 0x60001u;

} // namespace collada
} // namespace lumora

#endif
