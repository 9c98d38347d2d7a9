/*
 * Tests that the sorting of transparent entries takes two materials as interchangeable in the same
 * cases as CMaterial::isEquivalent, and that ties between such materials go to the smaller mesh.
 * SharedShaderRenderers supplies materials that share a shader and differ in render state,
 * orderTakesAsEquivalent reads the verdict of the order from two comparisons, and a table sets
 * that beside the material's own answer. The last test checks the same tie through a whole
 * drawAll.
 */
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
		// The running number gives each renderer a name of its own. The pass has to be added
		// between beginTechnique and endTechnique, and endMaterialRenderer returns what the
		// finished renderer is looked up by.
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

// Two transparent entries at one layer and distance: the smaller mesh goes first in both
// directions only when the order takes the materials as equivalent.
bool orderTakesAsEquivalent(scenetest::SceneFixture& scene, const boost::intrusive_ptr<video::CMaterial>& a,
							const boost::intrusive_ptr<video::CMaterial>& b)
{
	scenetest::TestNode* small = scene.add("small", ESNRP_TRANSPARENT, a);
	scenetest::TestNode* big = scene.add("big", ESNRP_TRANSPARENT, b);
	small->VertexCount = 6;
	big->VertexCount = 90;
	// Layer 0 and distance 1 are the same in all four entries, leaving material and vertex count
	// to decide. If the order ranked a before b, smallB against bigA would fail; if it ranked b
	// before a, smallA against bigB would.
	const STransparentEntry smallA{small, nullptr, a, 0, 1.0f}, bigA{big, nullptr, a, 0, 1.0f};
	const STransparentEntry smallB{small, nullptr, b, 0, 1.0f}, bigB{big, nullptr, b, 0, 1.0f};
	return transparentEntryLess(smallA, bigB) && transparentEntryLess(smallB, bigA);
}

TEST(RenderListOrder, EquivalenceOfMaterialsIsTheMaterialsOwnRule)
{
	scenetest::SceneFixture scene;
	SharedShaderRenderers renderers(scene.driver);
	video::detail::renderpass::SRenderState plain;
	video::detail::renderpass::SRenderState wider = plain;
	wider.LineWidth = 2.0f;
	const auto a = renderers.make(plain);
	const auto b = renderers.make(plain);
	const auto c = renderers.make(wider);
	// With equal hash codes the hash cannot separate a from c, so the differing row below has to
	// come from comparing the render states themselves.
	ASSERT_EQ(getCurrentHashCode(*a), getCurrentHashCode(*c)) << "the line width is not hashed";
	const auto otherShader = scene.materials.make("other shader", 0x0101, false);
	const auto pastCount = renderers.make(plain);
	// make gives a renderer a single technique, so index 3 is past the end.
	pastCount->setTechnique(3);

	struct Row
	{
		const char* what;
		boost::intrusive_ptr<video::CMaterial> other;
		bool equivalent;
	};
	const Row rows[] = {
		{"same renderer state and shader", b, true},
		{"one render-state byte apart", c, false},
		{"another shader in the pass", otherShader, false},
		{"a technique past the renderer's count", pastCount, false},
	};
	for (const Row& row : rows)
	{
		SCOPED_TRACE(row.what);
		EXPECT_EQ(a->isEquivalent(a->getTechnique(), *row.other, row.other->getTechnique()), row.equivalent);
		EXPECT_EQ(orderTakesAsEquivalent(scene, a, row.other), row.equivalent);
	}
	EXPECT_FALSE(pastCount->isEquivalent(3, *pastCount, 3)) << "not even to itself";
	EXPECT_FALSE(orderTakesAsEquivalent(scene, pastCount, pastCount));
}

TEST(RenderListOrder, TransparentTiesOfEquivalentMaterialsGoByVertexCount)
{
	scenetest::SceneFixture scene;
	const auto glass = scene.materials.make("glass", 0x0202, true);
	// The big mesh is added first, so insertion order would give the opposite journal.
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
