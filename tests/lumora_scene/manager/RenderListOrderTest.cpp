#include <gtest/gtest.h>

#include "lumora/scene/RenderListOrder.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullShader.h"
#include "lumora_scene/SceneTestSupport.h"

using namespace lumora;
using namespace lumora::scene;

namespace
{

// Renderers of one pass over one shared shader, differing only in the pass render state.
struct SharedShaderRenderers
{
	explicit SharedShaderRenderers(video::IVideoDriver* driver)
		: Driver(driver), Shader(new video::CNullShader(0x0101, "shared", driver))
	{
	}

	boost::intrusive_ptr<video::CMaterial> make(const video::detail::renderpass::SRenderState& state)
	{
		video::CMaterialRendererManager& manager = *Driver->getMaterialRendererManager();
		manager.beginMaterialRenderer(("shared state " + std::to_string(++Made)).c_str(), true);
		manager.beginTechnique("t", true);
		manager.addRenderPass(Shader, state);
		manager.endTechnique(true, 0);
		return video::CMaterial::allocate(manager.getMaterialRenderer(manager.endMaterialRenderer()));
	}

	video::IVideoDriver* Driver;
	boost::intrusive_ptr<const video::IShader> Shader;
	int Made = 0;
};

TEST(RenderListOrder, MaterialsAreEquivalentOnlyWithEqualPassStatesToTheLastByte)
{
	scenetest::SceneFixture scene;
	SharedShaderRenderers renderers(scene.driver);
	video::detail::renderpass::SRenderState plain;
	video::detail::renderpass::SRenderState wider = plain;
	wider.LineWidth = 2.0f;
	const auto a = renderers.make(plain);
	const auto b = renderers.make(plain);
	const auto c = renderers.make(wider);
	ASSERT_EQ(getCurrentHashCode(*a), getCurrentHashCode(*c)) << "the line width is not hashed";
	EXPECT_TRUE(areMaterialsEquivalent(*a, 0, *b, 0));
	EXPECT_FALSE(areMaterialsEquivalent(*a, 0, *c, 0));

	const auto other = scene.materials.make("other shader", 0x0101, false);
	EXPECT_FALSE(areMaterialsEquivalent(*a, 0, *other, 0)) << "another shader object";
}

TEST(RenderListOrder, TransparentTiesOfEquivalentMaterialsGoByVertexCount)
{
	scenetest::SceneFixture scene;
	const auto glass = scene.materials.make("glass", 0x0202, true);
	scenetest::TestNode* big = scene.add("big", ESNRP_TRANSPARENT, glass);
	scenetest::TestNode* small = scene.add("small", ESNRP_TRANSPARENT, glass);
	big->VertexCount = 90;
	small->VertexCount = 6;
	scene.manager->drawAll();
	EXPECT_EQ(scene.journal, (scenetest::Journal{"render small", "render big"}));
	EXPECT_TRUE(isTransparent(*glass));
	EXPECT_FALSE(isTransparent(*scene.materials.make("stone", 0x0202, false)));
}

} // namespace
