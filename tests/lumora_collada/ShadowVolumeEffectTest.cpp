// The shadow-volume effect as the container writer makes it, read by the collada layer through the
// device's effect-file reader when the first shadow volume is built.
#include <gtest/gtest.h>

#include "fixtures/ContainerWriterShadow.h"
#include "lumora/scene/CShadowVolumeSceneNode.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora_collada/ColladaTestDevice.h"

using namespace lumora;

TEST(ShadowVolumeEffect, TheWrittenFileGivesTheSharedMaterialItsFiveTechniquesAndStencilStates)
{
	TempDir dir;
	ASSERT_TRUE(shadow_volume_effect::write(dir.path()));
	// The effect file must be in the directory before the node below is built, because that
	// constructor makes the device read it.
	auto* device = new ColladaDevice(dir);
	{
		// The inner scope destroys the node while the device is still alive, so the check after
		// the scope can see the static material pointer empty again.
		scene::CShadowVolumeSceneNode node(device->getVideoDriver(), nullptr, -1, 32, 10.0f);
		const boost::intrusive_ptr<video::CMaterial>& material = scene::IShadowVolumeSceneNode::Material;
		ASSERT_TRUE(material);
		const video::CMaterialRenderer& renderer = *material->getMaterialRenderer();
		ASSERT_EQ(renderer.getTechniqueCount(), 5);
		// Same order as kTechniques: t picks the expected name and state, ids[t] the renderer's
		// technique, so the effect may store its techniques in a different order.
		const std::uint8_t ids[5] = {scene::IShadowVolumeSceneNode::TechniqueZPass[0],
									 scene::IShadowVolumeSceneNode::TechniqueZPass[1],
									 scene::IShadowVolumeSceneNode::TechniqueZFail[0],
									 scene::IShadowVolumeSceneNode::TechniqueZFail[1],
									 scene::IShadowVolumeSceneNode::TechniqueDraw};
		for (unsigned t = 0; t < 5; ++t)
		{
			// An id of 5 or more would index past the renderer's techniques, so the test stops
			// before the lookups below.
			ASSERT_LT(ids[t], 5) << shadow_volume_effect::kTechniques[t];
			EXPECT_STREQ(renderer.getTechnique(ids[t]).name.c_str(), shadow_volume_effect::kTechniques[t]);
			const video::detail::renderpass::SRenderState& got = renderer.getTechnique(ids[t]).passes[0].renderState;
			EXPECT_EQ(got, shadow_volume_effect::renderState(t)) << shadow_volume_effect::kTechniques[t];
		}
		// ids[4] is the draw technique. These literals hold independently of the fixture's own
		// state table used in the loop.
		const video::detail::renderpass::SRenderState& zone = renderer.getTechnique(ids[4]).passes[0].renderState;
		EXPECT_EQ(zone.StencilFunc, video::ECF_NOTEQUAL);
		EXPECT_EQ(zone.StencilRef, 127u);
		EXPECT_EQ(zone.BlendEnable, 1u);
	}
	EXPECT_FALSE(scene::IShadowVolumeSceneNode::Material) << "released with the node";
	device->drop();
}
