/*
 * Checks which renderer, colours and technique the world factory gives a material, and when two
 * containers share one material. The helper world writes a one-effect container and builds its
 * material 0 through the factory, which stores it in worldMaterialCache under its texture name and
 * renderer. That cache, sceneLighting and cityBatchLoading are global, so a test sets or clears
 * them before the load they should affect.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Utils/CWorldFactory.h"
#include "fixtures/LogCapture.h"
#include "game/factory/FactoryFixture.h"
#include "lumora/video/CTextureManager.h"

using namespace factorytest;
using lumora::video::SColor;

namespace
{
struct WorldMaterials : FactoryFixture
{
	void SetUp() override
	{
		// The base SetUp comes first because it creates the device and the effect containers; the
		// images are only looked up when a material is loaded.
		FactoryFixture::SetUp();
		for (const char* image : {"wall.tga", "water_01.tga"})
			ASSERT_TRUE(dir.write(image, smallImage()));
	}
	//! Material 0 of a container of one effect whose material names the image as its texture (none
	//! when empty), built through the world factory.
	boost::intrusive_ptr<lumora::video::CMaterial> world(const std::string& file, ColladaWriter::SEffect effect,
														 const std::string& image = "wall.tga")
	{
		SModel model{{effect}};
		if (!image.empty())
		{
			// The sampler's index 0 refers to this one entry of Images, and its name "tex0"
			// matches the first texture input made by effectWith.
			model.Images = {image};
			model.MaterialParameters = {{sampler("tex0", 0)}};
		}
		EXPECT_TRUE(dir.write(file, modelContainer(model)));
		return material(file, 0, CWorldFactory::getInstance());
	}
	static ColladaWriter::SEffect flagged(const std::string& id)
	{
		ColladaWriter::SEffect effect = effectWith(id, 1);
		effect.Flags = lumora::collada::SEffect::kOwnRendererInCityBatch;
		return effect;
	}
	template <class T>
	static T valueOf(const lumora::video::CMaterial& m, const char* name)
	{
		// The value starts out zeroed, so a parameter that cannot be read shows up as 0 or null in
		// the comparison.
		T value{};
		m.getParameter(m.getMaterialRenderer()->getParameterID(name), 0, value);
		return value;
	}
};
} // namespace

TEST_F(WorldMaterials, OneMaterialPerTextureAndRendererAcrossContainers)
{
	// The two effects have different names but both are replaced by AlphaTest, so texture and
	// renderer match and the second load finds the first one's material.
	const auto a = world("city_a.bdae", effectWith("wall_fx", 1));
	const auto b = world("city_b.bdae", effectWith("brick_fx", 1));
	ASSERT_TRUE(a);
	EXPECT_EQ(rendererName(a), "AlphaTest");
	EXPECT_EQ(a, b) << "the same texture under the replacing effect is one material";
	const auto own = world("city_c.bdae", effectWith("wall_alphablend", 1));
	ASSERT_TRUE(own);
	EXPECT_EQ(rendererName(own), "wall_alphablend");
	EXPECT_NE(own, a) << "an effect that stays different never shares the material";

	const auto plain = world("city_d.bdae", effectWith("plain_fx", 0), "");
	const auto plainToo = world("city_e.bdae", effectWith("plain_fx", 0), "");
	ASSERT_TRUE(plain);
	EXPECT_EQ(rendererName(plain), "plain_fx") << "no texture input: its own renderer";
	EXPECT_EQ(plain, plainToo) << "both share the untextured key";
	EXPECT_EQ(worldMaterialCache.count({"*NOTEX*", plain->getMaterialRenderer().get()}), 1u);
	// The three entries are wall.tga with AlphaTest, wall.tga with wall_alphablend, and the
	// untextured key with plain_fx.
	EXPECT_EQ(worldMaterialCache.size(), 3u);

	clearWorldMaterialCache();
	EXPECT_TRUE(worldMaterialCache.empty());
	const auto again = world("city_a.bdae", effectWith("wall_fx", 1));
	// `a` still holds the old material, so its address cannot be reused and the comparison really
	// shows a new object.
	EXPECT_NE(again, a) << "a cleared cache builds anew";
}

TEST_F(WorldMaterials, TexturedWorldMaterialsAreWhiteAlphaTestedAndLitUnlessTheirTextureLooksUntextured)
{
	const auto wall = world("wall.bdae", effectWith("wall_fx", 1));
	ASSERT_TRUE(wall);
	const auto& textures = *driver()->getTextureManager();
	EXPECT_EQ(valueOf<boost::intrusive_ptr<lumora::video::ITexture>>(*wall, "texture"),
			  textures.getTexture(textures.getId("./wall.tga")));
	EXPECT_EQ(valueOf<SColor>(*wall, "diffuseColor").color, 0xFFFFFFFFu);
	EXPECT_EQ(valueOf<SColor>(*wall, "ambientColor").color, 0xFFFFFFFFu);
	EXPECT_EQ(valueOf<float>(*wall, "alpha-ref"), 0.5f);
	EXPECT_EQ(techniqueName(wall), "fog+lighting");

	// Only the texture's name differs in kind from the wall's. The renderer is still replaced and
	// the material still cached, but the white colours and the lit technique are left out.
	const auto water = world("sea.bdae", effectWith("sea_fx", 1), "water_01.tga");
	ASSERT_TRUE(water);
	EXPECT_EQ(rendererName(water), "AlphaTest");
	EXPECT_EQ(valueOf<SColor>(*water, "diffuseColor").color, 0xFF808080u) << "the effect's own grey";
	EXPECT_EQ(valueOf<SColor>(*water, "ambientColor").color, 0xFF808080u);
	EXPECT_EQ(techniqueName(water), "default");
	EXPECT_EQ(worldMaterialCache.count({"./water_01.tga", water->getMaterialRenderer().get()}), 1u) << "still cached";

	// Without this the lit wall material would come back from the cache, since its texture and
	// renderer are the same, and the lighting switch would have no effect.
	clearWorldMaterialCache();
	sceneLighting = false;
	const auto unlit = world("wall.bdae", effectWith("wall_fx", 1));
	EXPECT_EQ(techniqueName(unlit), "default");
}

TEST_F(WorldMaterials, OwnRendererMarkersAndTheExclusionFlagWhileTheCityBatchLoads)
{
	struct SCase
	{
		const char* Effect;
		bool Flagged;
		bool BatchLoading;
		const char* Renderer;
	};
	// The first four effects keep their renderer by name alone. The flag counts only while the
	// batch loads: door_fx has the flag without the batch, fence_fx the batch without the flag,
	// and both are replaced, while gate_fx has both and keeps its own.
	const SCase cases[] = {
		{"roof_alphablend", false, false, "roof_alphablend"},
		{"ocean_fx", false, false, "ocean_fx"},
		{"waterfall", false, false, "waterfall"},
		{"gloweffects_lamp", false, false, "gloweffects_lamp"},
		{"street_fx", false, false, "AlphaTest"},
		{"door_fx", true, false, "AlphaTest"},
		{"gate_fx", true, true, "gate_fx"},
		{"fence_fx", false, true, "AlphaTest"},
	};
	int n = 0;
	for (const SCase& c : cases)
	{
		// Set anew for each case, before the load that reads it; the fixture's TearDown resets the
		// globals afterwards.
		cityBatchLoading = c.BatchLoading;
		const std::string file = "case" + std::to_string(n++) + ".bdae";
		const auto m = world(file, c.Flagged ? flagged(c.Effect) : effectWith(c.Effect, 1));
		EXPECT_EQ(rendererName(m), c.Renderer) << c.Effect;
	}
}

TEST_F(WorldMaterials, AMissingAlphaTestContainerGivesTheEnginesFallbackRenderer)
{
	// SetUp has just written this file, so it is removed before the first world material asks for
	// it. The result must then be the fallback, neither null nor the wall's own renderer.
	ASSERT_TRUE(std::filesystem::remove(std::filesystem::path(dir.path()) / game_effects::kAlphaTestFile));
	LogCapture log(lumora::ELL_ERROR);
	const auto m = world("wall.bdae", effectWith("wall_fx", 1));
	ASSERT_TRUE(m);
	EXPECT_EQ(rendererName(m), "Material PinkWireFrame");
	EXPECT_TRUE(log.contains("using pink wireframe")) << log.text();
}

TEST_F(WorldMaterials, AMissingCarEnvMapContainerGivesTheEnginesFallbackRenderer)
{
	ASSERT_TRUE(std::filesystem::remove(std::filesystem::path(dir.path()) / game_effects::kCarEnvMapFile));
	// The marker and two texture inputs make this car qualify for the reflective renderer, so the
	// removed container is really needed.
	ASSERT_TRUE(dir.write("car_taxi.bdae", modelContainer({{effectWith("car_texture_taxi", 2)}})));
	LogCapture log(lumora::ELL_ERROR);
	const auto m = material("car_taxi.bdae", 0, CGameFactory::getInstance());
	ASSERT_TRUE(m);
	EXPECT_EQ(rendererName(m), "Material PinkWireFrame");
	EXPECT_TRUE(log.contains("using pink wireframe")) << log.text();
}
