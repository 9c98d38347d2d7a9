#include <gtest/gtest.h>

#include "Game/HUD/CHudManager.h"
#include "Game/States/GS3DStuff.h"
#include "fixtures/LogCapture.h"
#include "game/extensions/SkyTestWorld.h"
#include "game/support/RecordedCalls.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/video/CMaterialRendererManager.h"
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

TEST_F(GS3DStuffMaterials, ANamedRendererIsAnsweredElseTheNearestBuiltInType)
{
	ASSERT_TRUE(world.effectsWritten);
	RecordedCalls calls;
	struct Case
	{
		const char* name;
		int blendType;
		lumora::video::E_MATERIAL_TYPE nearest;
	};
	const Case cases[] = {
		{"UNLIT_TEXTURED_ALPHATEST_NO_DEPTH", 19, lumora::video::EMT_UNLIT_TEXTURED_BLEND_TEXTURE_ALPHA_NO_CULLING_NO_DEPTH},
		{"UNLIT_TEXTURED_ALPHATEST_BACKFACE_CULLING", 20, lumora::video::EMT_UNLIT_TEXTURED_BLEND_TEXTURE_ALPHA_NO_CULLING},
		{"SOMETHING_ELSE", 17, lumora::video::EMT_UNLIT_TEXTURED_BLEND},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ(GS3DStuff::GetMaterialRenderer(c.name, c.blendType), builtIn(c.nearest)) << c.name;
		EXPECT_EQ(calls.count(std::string("GS3DStuff::GetMaterialRenderer ") + c.name + " " + std::to_string(c.blendType)), 1)
			<< c.name;
	}
	ASSERT_TRUE(renderers().createPinkWireFrameMaterialRenderer("UNLIT_TEXTURED_ALPHATEST_NO_DEPTH"));
	const std::uint16_t own = renderers().getId("UNLIT_TEXTURED_ALPHATEST_NO_DEPTH");
	ASSERT_NE(own, 0xFFFF);
	EXPECT_EQ(GS3DStuff::GetMaterialRenderer("UNLIT_TEXTURED_ALPHATEST_NO_DEPTH", 19), own) << "the manager's own wins";
}

TEST_F(GS3DStuffMaterials, MaterialsAreMadeOfTheRendererAndRefusedForAnUnknownOne)
{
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

	LogCapture log;
	GS3DStuff::ReplaceNodeMaterial(meshNode, 2, textured);
	GS3DStuff::ReplaceNodeMaterial(meshNode, 0, 0xFFFE);
	GS3DStuff::ReplaceNodeMaterial(root, 0, textured);
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 3u) << log.text();
	EXPECT_FALSE(meshNode->getMaterial(0)) << "an unknown renderer changes nothing";

	const boost::intrusive_ptr<lumora::video::CMaterial> made = GS3DStuff::CreateTexturedMaterial("./missing.tga", textured);
	ASSERT_TRUE(made) << "made without its texture";
	EXPECT_EQ(made->getMaterialRenderer(), renderers().getMaterialRenderer(textured));
	EXPECT_FALSE(GS3DStuff::CreateTexturedMaterial("./missing.tga", 0xFFFE));
	root->drop();
}

TEST(GS3DStuffMaterialsWithoutDriver, NothingIsMadeAndTheHudTintIsOnlyReported)
{
	Application::ForgetInstance();
	LogCapture log;
	EXPECT_EQ(GS3DStuff::GetMaterialRenderer("ANY", 19), 0xFFFF);
	EXPECT_FALSE(GS3DStuff::CreateTexturedMaterial("./a.tga", 0));
	EXPECT_TRUE(log.contains("no video driver", lumora::ELL_WARNING)) << log.text();

	RecordedCalls calls;
	CHudManager::create()->showMarkerWithValue(0x3E800000u);
	EXPECT_EQ(calls.count("CHudManager::showMarkerWithValue " + std::to_string(0x3E800000u)), 1);
	CHudManager::destroy();
}
} // namespace gs3dstuffmaterialstest
