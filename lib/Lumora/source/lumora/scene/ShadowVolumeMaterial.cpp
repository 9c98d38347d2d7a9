// The material all shadow volumes share, loaded once from the shadow-volume effect file.
#include "lumora/os/Printer.h"
#include "lumora/scene/CShadowVolumeSceneNode.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{
namespace
{
const char* const kShadowVolumeFile = "ShadowVolume.bdae";
const char* const kShadowVolumeEffect = "ShadowVolume";
// The order must match the ids array in setupMaterials, which pairs names with technique fields by
// position.
const char* const kTechniqueNames[] = {"DepthPassFirstPass", "DepthPassSecondPass", "DepthFailFirstPass",
									   "DepthFailSecondPass", "DrawShadowZone"};

// The effect counts for 8 stencil bits; a smaller buffer gets a reference one bit below its top.
void fitStencilReference(video::CMaterialRenderer& renderer, unsigned bits)
{
	// Zero bits or the 8 the effect already suits leave it untouched. With 4 bits the reference
	// becomes (1 << 3) - 1 = 7.
	if (bits == 0 || bits == 8)
		return;
	const auto reference = static_cast<std::uint8_t>((1u << (bits - 1)) - 1u);
	for (std::uint8_t t = 0; t < renderer.getTechniqueCount(); ++t)
	{
		const video::STechnique& technique = renderer.getTechnique(t);
		if (technique.passCount == 0 || technique.passes == nullptr)
			continue;
		// The state is copied, changed in one field and set back, so the pass keeps its other
		// settings. Only pass 0 of each technique is adjusted.
		video::detail::renderpass::SRenderState state = technique.passes[0].renderState;
		state.StencilRef = reference;
		renderer.setRenderState(t, 0, state);
	}
}
} // namespace

void CShadowVolumeSceneNode::setupMaterials(video::IVideoDriver* driver)
{
	// Counted before any early return, so a call that loads nothing still pairs with one
	// unSetupMaterials call. While Material is empty, each later call with a driver tries the load
	// again.
	++MaterialCount;
	if (Material || driver == nullptr)
		return;
	const video::CMaterialRendererManager::EffectFileReader reader = video::CMaterialRendererManager::getEffectFileReader();
	if (reader == nullptr)
	{
		os::Printer::log("No effect-file reader: shadow volumes are not drawn", kShadowVolumeFile, ELL_ERROR);
		return;
	}
	const char* const names[] = {kShadowVolumeEffect};
	boost::intrusive_ptr<video::CMaterialRenderer> renderer;
	reader(driver, kShadowVolumeFile, names, 1, &renderer);
	if (!renderer)
	{
		os::Printer::log("No shadow-volume effect: shadow volumes are not drawn", kShadowVolumeFile, ELL_ERROR);
		return;
	}
	Material = video::CMaterial::allocate(renderer);
	fitStencilReference(*renderer, driver->getStencilBits());
	std::uint8_t* const ids[] = {&TechniqueZPass[0], &TechniqueZPass[1], &TechniqueZFail[0], &TechniqueZFail[1],
								 &TechniqueDraw};
	for (int k = 0; k < 5; ++k)
	{
		*ids[k] = renderer->getTechniqueID(kTechniqueNames[k]);
		// 0xFF marks a missing technique. The id is stored all the same, and drawShadowZone draws
		// nothing for an id at or above the technique count.
		if (*ids[k] == 0xFF)
			os::Printer::logf(ELL_ERROR, "%s: the shadow-volume effect has no technique \"%s\"", kShadowVolumeFile,
							  kTechniqueNames[k]);
	}
}

void CShadowVolumeSceneNode::unSetupMaterials()
{
	// The test for a positive count keeps a surplus call from wrapping or dropping below zero; the
	// shared material is let go when the last user leaves.
	if (MaterialCount > 0 && --MaterialCount == 0)
		Material = nullptr;
}

} // namespace scene
} // namespace lumora
