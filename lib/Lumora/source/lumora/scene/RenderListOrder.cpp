#include "lumora/scene/RenderListOrder.h"

#include "lumora/scene/ISceneNode.h"

namespace lumora
{
namespace scene
{
namespace
{
std::uint8_t passCountOf(const video::CMaterial& material, std::uint8_t technique)
{
	const video::CMaterialRenderer& renderer = *material.getMaterialRenderer();
	return technique < renderer.getTechniqueCount() ? renderer.getTechnique(technique).passCount : 0;
}

std::uint32_t hashCodeOf(const video::CMaterial& material, std::uint8_t technique)
{
	// Hash codes are kept for the first eight techniques only, and only for those the renderer has.
	if (technique >= 8 || technique >= material.getMaterialRenderer()->getTechniqueCount())
		return video::CMaterial::NotHashed;
	if (material.getState().hashDirtyMask & (1u << technique))
		material.updateHashCode(technique);
	return material.getHashCode(technique);
}

// The order of entries of which at least one lacks a material: by material address (a missing
// one first), or by node address when both lack one.
template <class TEntry>
bool lessWithoutMaterials(const TEntry& l, const TEntry& r)
{
	if (!l.Material && !r.Material)
		return l.Node < r.Node;
	return l.Material.get() < r.Material.get();
}

// Equal layers and distances: the shared part of the solid and transparent orders.
template <class TEntry, class TSame>
bool materialOrder(const TEntry& l, const TEntry& r, TSame sameMaterial)
{
	if (!l.Material || !r.Material)
		return lessWithoutMaterials(l, r);
	if (sameMaterial(*l.Material, *r.Material))
		return l.Node->getRenderVertexCount(l.RenderData) < r.Node->getRenderVertexCount(r.RenderData);
	return materialLess(*l.Material, *r.Material);
}
} // namespace

std::uint32_t getCurrentHashCode(const video::CMaterial& material)
{
	return hashCodeOf(material, material.getTechnique());
}

bool isTransparent(const video::CMaterial& material)
{
	const video::CMaterialRenderer& renderer = *material.getMaterialRenderer();
	const std::uint8_t technique = material.getTechnique();
	if (technique >= renderer.getTechniqueCount())
		return false;
	const video::STechnique& t = renderer.getTechnique(technique);
	return t.passCount > 0 && t.passes[0].renderState.BlendEnable != 0;
}

bool materialLess(const video::CMaterial& a, const video::CMaterial& b)
{
	const std::uint8_t ta = a.getTechnique(), tb = b.getTechnique();
	const std::uint32_t ha = hashCodeOf(a, ta), hb = hashCodeOf(b, tb);
	if (ha != hb)
		return ha < hb;
	const std::uint8_t pa = passCountOf(a, ta), pb = passCountOf(b, tb);
	if (pa != pb)
		return pa < pb;
	return a.compare(ta, pa, b, tb);
}

bool solidEntryLess(const SSolidEntry& l, const SSolidEntry& r)
{
	if (l.Layer != r.Layer)
		return l.Layer > r.Layer;
	return materialOrder(l, r, [](const video::CMaterial& a, const video::CMaterial& b) {
		return getCurrentHashCode(a) == getCurrentHashCode(b);
	});
}

bool transparentEntryLess(const STransparentEntry& l, const STransparentEntry& r)
{
	if (l.Layer != r.Layer)
		return l.Layer > r.Layer;
	if (l.Distance != r.Distance)
		return l.Distance > r.Distance;
	return materialOrder(l, r, [](const video::CMaterial& a, const video::CMaterial& b) {
		return a.isEquivalent(a.getTechnique(), b, b.getTechnique());
	});
}

} // namespace scene
} // namespace lumora
