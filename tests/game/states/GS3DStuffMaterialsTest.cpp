/*
 * Checks how GS3DStuff turns a name and a blend type into a registered material renderer, and how
 * the id it answers leads on to materials, textures and scene nodes. Most tests build a world with
 * a video driver, ask for an id and read the result back through the driver's renderer manager.
 * The id links the calls: 0xFFFF stands for no renderer, and an id the manager does not know
 * yields no material. The last test runs without a driver and expects refusals instead of crashes.
 */
#include <gtest/gtest.h>

#include "Game/HUD/CHudManager.h"
#include "Game/States/GS3DStuff.h"
#include "fixtures/LogCapture.h"
#include "game/extensions/SkyTestWorld.h"
#include "game/states/GS3DStuffServicesWorld.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/video/CFixedGLShader.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/EMaterialType.h"

namespace gs3dstuffmaterialstest
{
using lumora::video::CMaterialRendererManager;

struct GS3DStuffMaterials : ::testing::Test
{
	CMaterialRendererManager& renderers() { return *world.device->getVideoDriver()->getMaterialRendererManager(); }
	std::uint16_t builtIn(lumora::video::E_MATERIAL_TYPE type) { return renderers().createMaterialRenderer(type); }

	skytest::SkyWorld world;
};

TEST(GS3DStuffMaterialRenderers, EachBlendTypeGetsTheFixedFunctionPassOfItsTable)
{
	gs3dservicestest::ServicesWorld world(true);
	CMaterialRendererManager& renderers = *world.device->getVideoDriver()->getMaterialRendererManager();
	struct Case
	{
		int blendType;
		// These packed words are compared whole, so a change of any single state bit fails the
		// row.
		std::uint32_t firstWord, secondWord, vertexWord;
		// Covers more than the texture: such a row also expects one active unit, an alpha test
		// that passes on greater, and a "texture" parameter. The other rows expect none of these.
		bool textured;
	};
	// Types 21 and 5 share all three words, so just the texture column tells them apart.
	const Case cases[] = {
		{17, 0x8FFF0014u, 0x0100003Bu, 4, false}, {18, 0x0FFF0001u, 0x018A003Bu, 4, false},
		{19, 0x0FFF0001u, 0x0000003Bu, 0x1004, true}, {20, 0x0FFF0001u, 0x01A0003Bu, 4, true},
		{21, 0x0FFF0001u, 0x0180003Bu, 20, true}, {22, 0x00FF0001u, 0x0180003Bu, 4, false},
		{5, 0x0FFF0001u, 0x0180003Bu, 20, false},
	};
	for (const Case& c : cases)
	{
		// Renderers are found by name, so each row needs a name of its own; a shared one would
		// answer the first row's renderer.
		const std::string name = "blend " + std::to_string(c.blendType);
		const std::uint16_t id = GS3DStuff::GetMaterialRenderer(name.c_str(), c.blendType);
		const auto& renderer = renderers.getMaterialRenderer(id);
		ASSERT_TRUE(renderer) << name;
		ASSERT_EQ(renderer->getTechniqueCount(), 1) << name;
		ASSERT_EQ(renderer->getTechnique(0).passCount, 1) << name;
		const auto& pass = renderer->getTechnique(0).passes[0];
		EXPECT_EQ(pass.renderState.getWord0(), c.firstWord) << name;
		EXPECT_EQ(pass.renderState.getWord1(), c.secondWord) << name;
		EXPECT_EQ(pass.renderState.LineWidth, 1.0f);
		EXPECT_EQ(pass.renderState.PointSize, 1.0f);
		EXPECT_EQ(pass.renderState.PolygonOffsetFactor, 0.0f);
		EXPECT_EQ(pass.renderState.PolygonOffsetUnits, 1.0f);
		EXPECT_EQ(pass.renderState.SampleCoverageValue, 1.0f);
		// The cast gives null for any other shader class, so the next check also proves that the
		// pass is fixed-function.
		const auto* shader = dynamic_cast<const lumora::video::CFixedGLShader*>(pass.shader.get());
		ASSERT_NE(shader, nullptr) << name;
		EXPECT_EQ(shader->getVertexState()->Word, c.vertexWord) << name;
		EXPECT_EQ(shader->getFragmentState()->getActiveUnitCount(), c.textured ? 1u : 0u) << name;
		EXPECT_EQ(shader->getFragmentState()->TexEnv[0].Mode, lumora::video::ETEM_MODULATE) << name;
		EXPECT_EQ(shader->getFragmentState()->getAlphaTestEnable(), c.textured) << name;
		EXPECT_EQ(shader->getFragmentState()->getAlphaFunc(), c.textured ? unsigned(lumora::video::ECF_GREATER) : 0u)
			<< name;
		EXPECT_EQ(renderer->getParameterID("texture") != 0xFFFF, c.textured) << name;
		// Asks with type 17 whatever the row's own type is: for type 19 the id must still be that
		// of the textured renderer, as the name decides and the type is ignored once the name
		// exists.
		EXPECT_EQ(GS3DStuff::GetMaterialRenderer(name.c_str(), 17), id) << "a second call answers the renderer of that name";
	}

	// Registered with the manager directly, before GS3DStuff hears of the name. Type 19 would
	// otherwise build a new textured renderer.
	ASSERT_TRUE(renderers.createPinkWireFrameMaterialRenderer("UNLIT_TEXTURED_ALPHATEST_NO_DEPTH"));
	const std::uint16_t own = renderers.getId("UNLIT_TEXTURED_ALPHATEST_NO_DEPTH");
	ASSERT_NE(own, 0xFFFF);
	EXPECT_EQ(GS3DStuff::GetMaterialRenderer("UNLIT_TEXTURED_ALPHATEST_NO_DEPTH", 19), own) << "the manager's own wins";
}

TEST(GS3DStuffMaterialRenderers, ATexturedRendererTakesItsTextureThroughTheSetter)
{
	gs3dservicestest::ServicesWorld world(true);
	const std::uint16_t id = GS3DStuff::GetMaterialRenderer("textured", 19);
	const boost::intrusive_ptr<lumora::video::CMaterial> material = GS3DStuff::CreateTexturedMaterial(nullptr, id);
	ASSERT_TRUE(material);
	// Looked up by parameter type here, while the table test looks it up by name; 0xFFFF again
	// means not found.
	const std::uint16_t slot = material->getMaterialRenderer()->getParameterID(lumora::video::ESPT_TEXTURE, 0);
	ASSERT_NE(slot, 0xFFFF);
	const boost::intrusive_ptr<lumora::video::ITexture> texture =
		world.device->getVideoDriver()->getTextureManager()->addTexture(lumora::core::dimension2d<int>(4, 4), "page", lumora::video::E_PIXEL_FORMAT::R8G8B8A8);
	ASSERT_TRUE(texture);
	GS3DStuff::SetMaterialTexture(material, texture);
	boost::intrusive_ptr<lumora::video::ITexture> held;
	ASSERT_TRUE(material->getParameter(slot, 0, held));
	EXPECT_EQ(held, texture);

	const boost::intrusive_ptr<lumora::video::CMaterial> plain =
		GS3DStuff::CreateTexturedMaterial(nullptr, GS3DStuff::GetMaterialRenderer("plain", 17));
	ASSERT_TRUE(plain);
	GS3DStuff::SetMaterialTexture(plain, texture); // no texture parameter: nothing to set, no crash
}

TEST_F(GS3DStuffMaterials, MaterialsAreMadeOfTheRendererAndRefusedForAnUnknownOne)
{
	// The quad has two parts, so its mesh node has material indices 0 and 1, and 2 is the first
	// index out of range.
	ASSERT_TRUE(world.dir.write("quad.bdae", writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addGeometry("quad", twoPartQuad());
		ColladaWriter::SNode node;
		node.Uid = "quad";
		node.GeometryUrls = {"#quad"};
		c.addVisualScene("scene", {node});
		c.addSceneInstance("#scene");
	})));
	lumora::collada::CRootSceneNode* root = lumora::collada::CColladaDatabase::constructScene(
		world.device->getVideoDriver(), "quad.bdae", &lumora::collada::CColladaDatabase::DefaultFactory);
	ASSERT_NE(root, nullptr);
	lumora::scene::ISceneNode* meshNode = *root->getSceneNodeFromUID("quad")->getChildren().begin(); // the geometry instance
	ASSERT_NE(meshNode, nullptr);

	const std::uint16_t textured = builtIn(lumora::video::EMT_UNLIT_TEXTURED_NO_DEPTH);
	GS3DStuff::ReplaceNodeMaterial(meshNode, 1, textured);
	ASSERT_TRUE(meshNode->getMaterial(1));
	EXPECT_EQ(meshNode->getMaterial(1)->getMaterialRenderer(), renderers().getMaterialRenderer(textured));
	EXPECT_FALSE(meshNode->getMaterial(0)) << "only that index";

	// Capturing starts after the successful replacement, so the count covers just the three
	// refusals: an index past the last part, an unknown renderer id, and the scene root in place
	// of the mesh node.
	LogCapture log;
	GS3DStuff::ReplaceNodeMaterial(meshNode, 2, textured);
	GS3DStuff::ReplaceNodeMaterial(meshNode, 0, 0xFFFE);
	GS3DStuff::ReplaceNodeMaterial(root, 0, textured);
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 3u) << log.text();
	EXPECT_FALSE(meshNode->getMaterial(0)) << "an unknown renderer changes nothing";

	// A texture that cannot be loaded is tolerated and the material is still made; an unknown
	// renderer is not, and gives null.
	const boost::intrusive_ptr<lumora::video::CMaterial> made = GS3DStuff::CreateTexturedMaterial("./missing.tga", textured);
	ASSERT_TRUE(made) << "made without its texture";
	EXPECT_EQ(made->getMaterialRenderer(), renderers().getMaterialRenderer(textured));
	EXPECT_FALSE(GS3DStuff::CreateTexturedMaterial("./missing.tga", 0xFFFE));
	// The scene came as a raw pointer, so its reference is released by hand, after the last use of
	// meshNode, which is part of that tree.
	root->drop();
}

TEST(GS3DStuffMaterialsWithoutDriver, NothingIsMadeAndTheHudTintIsOnlyReported)
{
	// Takes the application away, so the calls below find no driver to work with.
	Application::ForgetInstance();
	LogCapture log;
	EXPECT_EQ(GS3DStuff::GetMaterialRenderer("ANY", 19), 0xFFFF);
	EXPECT_FALSE(GS3DStuff::CreateTexturedMaterial("./a.tga", 0));
	EXPECT_TRUE(log.contains("no video driver", lumora::ELL_WARNING)) << log.text();

	CHudManager* hud = CHudManager::create();
	// With no driver the request can still be read back from the HUD: one tint counted, at
	// intensity 0.25.
	hud->showTintWithIntensity(0.25f);
	EXPECT_EQ(hud->getTintIntensityCount(), 1);
	EXPECT_FLOAT_EQ(hud->getTintIntensity(), 0.25f);
	EXPECT_TRUE(hud->isMarkerVisible());
	CHudManager::destroy();
}
} // namespace gs3dstuffmaterialstest
