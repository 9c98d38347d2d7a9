// A world quad loaded through the world factory on Mesa's OpenGL ES 1.1: its textured effect
// becomes the shared "AlphaTest" effect, whose alpha test at "alpha-ref" 0.5 keeps the texels of
// alpha 200 and drops those of alpha 100.
#include <gtest/gtest.h>

#include "Utils/CWorldFactory.h"
#include "game/factory/FactoryFixture.h"
#include "lumora/collada/CRootSceneNode.h"

using namespace factorytest;
using namespace lumora;

namespace
{
//! 8 x 8 texels of (220, 120, 40): alpha 100 in the left four columns, 200 in the right four.
std::string halfAlphaImage()
{
	std::string rgba;
	for (int y = 0; y < 8; ++y)
		for (int x = 0; x < 8; ++x)
			rgba += std::string{'\xdc', '\x78', '\x28', x < 4 ? '\x64' : '\xc8'};
	return game_effects::tga32(8, 8, rgba);
}

//! A quad of 8 x 8 units in z = 0 facing the camera at z = -5, which sees world +x on its left:
//! the texture's left edge (u = 0) lies at x = +4.
std::string cityQuad()
{
	return writeContainer([](ContainerWriter&, ColladaWriter& c) {
		c.addImage({"quad", "quad.tga"});
		c.addEffect(effectWith("street_fx", 1));
		c.addMaterial({"street", 0, "", "", {sampler("tex0", 0)}});
		ColladaWriter::SMesh mesh;
		mesh.Sources.push_back({video::EVAVT_FLOAT, 3, ColladaWriter::floats({4, -4, 0, -4, -4, 0, 4, 4, 0, -4, 4, 0}), 12});
		mesh.Sources.push_back({video::EVAVT_FLOAT, 2, ColladaWriter::floats({0, 1, 1, 1, 0, 0, 1, 0}), 8});
		ColladaWriter::SPart part;
		part.Indices = {0, 1, 2, 2, 1, 3};
		part.LastVertex = 3;
		part.Streams[video::EVA_TEXCOORD0] = 1;
		mesh.Parts = {part};
		const float box[6] = {-4, -4, 0, 4, 4, 0};
		std::memcpy(mesh.Box, box, sizeof(box));
		c.addGeometry("street-mesh", mesh);
		ColladaWriter::SNode node;
		node.Uid = "street";
		node.GeometryUrls = {"#street-mesh"};
		node.GeometryMaterials = {{"", "", 0}};
		c.addVisualScene("city", {node});
		c.addSceneInstance("#city");
	});
}

using AlphaTestedWorldPixels = FactoryFixture;
} // namespace

TEST_F(AlphaTestedWorldPixels, TheAlphaTestKeepsTheOpaqueHalfOfAWorldQuad)
{
	sceneLighting = false; // the unlit technique: the texel's own colour reaches the screen
	ASSERT_TRUE(dir.write("quad.tga", halfAlphaImage()));
	ASSERT_TRUE(dir.write("city.bdae", cityQuad()));
	video::IVideoDriver* gl = driver();
	auto* manager = new scene::CSceneManager(gl, nullptr, nullptr, nullptr, nullptr);
	collada::CRootSceneNode* root =
		collada::CColladaDatabase::constructScene(gl, "city.bdae", false, CWorldFactory::getInstance());
	ASSERT_NE(root, nullptr);
	ASSERT_EQ(root->getMaterialCount(), 1u);
	EXPECT_EQ(rendererName(root->getMaterial(0)), "AlphaTest");
	manager->getRootSceneNode()->addChild(root);
	root->drop();
	fixedglcollada::drawFromMinusFive(*manager, *gl);

	EXPECT_TRUE(fixedglcollada::near(context->pixel(48, 32), 220, 120, 40)) << "alpha 200 passes";
	EXPECT_TRUE(fixedglcollada::near(context->pixel(52, 20), 220, 120, 40));
	EXPECT_TRUE(fixedglcollada::near(context->pixel(16, 32), 0, 0, 255)) << "alpha 100 is dropped";
	EXPECT_TRUE(fixedglcollada::near(context->pixel(12, 44), 0, 0, 255));
	manager->drop();
}
