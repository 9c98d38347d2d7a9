/*
 * Checks how the game factory is picked from a file name, how its caches are emptied, and which
 * renderer, colours, technique and textures it gives a material. The material tests go through
 * loadModel, which writes a one-effect container, asks for the factory by name, sets its mainModel
 * flag and builds material 0. The result also depends on global state, namely performance switch 1
 * and sceneLighting, which a test must set before it loads a model. The inherited fixture resets
 * that state around each material test.
 */
#include <gtest/gtest.h>

#include "Utils/CGameFactory.h"
#include "game/factory/FactoryFixture.h"
#include "lumora/video/CTextureManager.h"

using namespace factorytest;
using lumora::video::SColor;

TEST(GameFactoryByFileName, PrefixesCountAtTheStartOfTheNameOrOfAPathElementOnly)
{
	struct SCase
	{
		const char* Name;
		bool GameFactory;
		bool MainModel;
	};
	// Having the factory and being a main model are separate answers: car_, heli_, boat_ and
	// char_main names get both, while char_cop, gun_ and metro_ names get the factory alone.
	const SCase cases[] = {
		{"./vehicles/car_taxi.bdae", true, true},
		{"car_taxi.bdae", true, true},
		{"./oscar_car.bdae", false, false},   // its "car_" follows a letter
		{"./oscar_/car_x.bdae", false, false}, // only the first "car_" is tested
		{"./props/box.bdae", false, false},
		{"char_main_player.bdae", true, true},
		{"char_cop.bdae", true, false},
		{"heli_x.bdae", true, true},
		{"gun_x.bdae", true, false},
		{"metro_y.bdae", true, false},
		{"./boats/boat_a.bdae", true, true},
		{"", false, false},
	};
	for (const SCase& c : cases)
	{
		// Taken together, the two checks allow only the shared instance or null; any other factory
		// would fail one of them.
		EXPECT_EQ(CGameFactory::getFactoryForFile(c.Name) == CGameFactory::getInstance(), c.GameFactory) << c.Name;
		EXPECT_EQ(CGameFactory::getFactoryForFile(c.Name) == nullptr, !c.GameFactory) << c.Name;
		EXPECT_EQ(CGameFactory::isMainModelFile(c.Name), c.MainModel) << c.Name;
	}
	EXPECT_EQ(CGameFactory::getFactoryForFile(nullptr), nullptr);
}

TEST(GameFactoryCaches, ReleaseAndClearEmptyWhatTheLoadersKept)
{
	CGameFactory& factory = *CGameFactory::getInstance();
	// The object starts with one reference and each of the two slots adds one, making 3. Releasing
	// must empty both arrays to bring the count back to 1.
	auto* kept = new lumora::IObject; // one reference, ours
	factory.cachedModels[3] = kept;
	factory.cachedObjects[0] = kept;
	factory.nameMap["car_taxi"] = 2;
	EXPECT_EQ(kept->getReferenceCount(), 3);
	factory.releaseCachedModels();
	EXPECT_EQ(kept->getReferenceCount(), 1);
	EXPECT_EQ(factory.cachedModels[3], nullptr);
	// The name map is cleared by a call of its own; releaseCachedModels is not what this test
	// relies on for it.
	factory.clearNameMap();
	EXPECT_TRUE(factory.nameMap.empty());
	// Gives up the last reference, the one that came with `new`.
	kept->drop();
}

namespace
{
//! A main model's colours as the material holds them (0 for a colour it lacks).
std::uint32_t colourOf(const lumora::video::CMaterial& m, lumora::video::E_SHADER_PARAMETER_TYPE type)
{
	SColor colour;
	const std::uint16_t id = m.getMaterialRenderer()->getParameterID(type, 0);
	// The id 0xFFFF means that the renderer has no parameter of this type. A failed read gives 0
	// too, so 0 in the tests stands for a colour that was not set.
	return id != 0xFFFF && m.getParameter(id, 0, colour) ? colour.color : 0;
}

struct GameMaterials : FactoryFixture
{
	//! Loads material 0 of a one-effect model of that name as the level-object loader does.
	boost::intrusive_ptr<lumora::video::CMaterial> loadModel(const std::string& file, const ColladaWriter::SEffect& effect)
	{
		// EXPECT is used because ASSERT would need a function returning void.
		EXPECT_TRUE(dir.write(file, modelContainer({{effect}})));
		// The cast relies on getFactoryForFile returning either the shared CGameFactory or null,
		// so the file name must carry one of the known prefixes.
		CGameFactory* factory = static_cast<CGameFactory*>(CGameFactory::getFactoryForFile(file.c_str()));
		EXPECT_NE(factory, nullptr);
		// The flag sits on the shared factory and has to be set before the material is built. It
		// is cleared afterwards so that a later load does not count as a main model by accident.
		factory->mainModel = CGameFactory::isMainModelFile(file.c_str());
		boost::intrusive_ptr<lumora::video::CMaterial> m = material(file, 0, factory);
		factory->mainModel = false;
		return m;
	}
};
} // namespace

TEST_F(GameMaterials, MainModelsGetTheFixedColoursUnlessSwitchOneIsSet)
{
	using namespace lumora::video;
	const auto player = loadModel("char_main_player.bdae", effectWith("skin", 1));
	ASSERT_TRUE(player);
	EXPECT_EQ(colourOf(*player, ESPT_DIFFUSE_COLOR), 0x96969696u);
	EXPECT_EQ(colourOf(*player, ESPT_AMBIENT_COLOR), 0x96969696u);
	EXPECT_EQ(colourOf(*player, ESPT_EMISSION_COLOR), 0x32323232u);
	EXPECT_EQ(colourOf(*player, ESPT_SPECULAR_COLOR), 0xFFFFFFFFu);

	// A cop gets the same factory as the player but is no main model, so its colours stay as the
	// effect has them.
	const auto cop = loadModel("char_cop.bdae", effectWith("cop_skin", 1));
	ASSERT_TRUE(cop);
	EXPECT_EQ(colourOf(*cop, ESPT_DIFFUSE_COLOR), 0u) << "not a main model";
	EXPECT_EQ(colourOf(*cop, ESPT_SPECULAR_COLOR), 0u);

	// Set before the next two loads, the switch turns off both special treatments: the fixed
	// colours of main models and the reflective car renderer.
	gPerformanceProfile.switches[1] = true;
	const auto plain = loadModel("char_main_boss.bdae", effectWith("boss_skin", 1));
	ASSERT_TRUE(plain);
	EXPECT_EQ(colourOf(*plain, ESPT_DIFFUSE_COLOR), 0u);
	EXPECT_EQ(colourOf(*plain, ESPT_EMISSION_COLOR), 0u);
	// With three texture inputs and the car_texture marker this effect would otherwise become
	// CarEnvMap, as the taxi does in the next test.
	const auto car = loadModel("car_plain.bdae", effectWith("car_texture_plain", 3));
	EXPECT_EQ(rendererName(car), "car_texture_plain") << "no reflective material under switch 1";
}

TEST_F(GameMaterials, ReflectiveCarsShareTheCarEnvMapRendererWithTwoOrThreeTextureInputs)
{
	// The effect's name and its number of texture inputs decide together. Inputs of 2 and 3
	// qualify, 1 and 4 do not, and cab_paint fails on its name although its file starts with car_.
	const auto taxi = loadModel("car_taxi.bdae", effectWith("car_texture_taxi", 3));
	const auto van = loadModel("car_van.bdae", effectWith("car_texture_van", 2));
	const auto single = loadModel("car_bus.bdae", effectWith("car_texture_bus", 1));
	const auto four = loadModel("car_limo.bdae", effectWith("car_texture_limo", 4));
	// Here the file starts with char_, which shows that the marker in the effect's name counts and
	// not the car prefix of the file.
	const auto velko = loadModel("char_velko.bdae", effectWith("char_velko_coat", 2));
	const auto other = loadModel("car_cab.bdae", effectWith("cab_paint", 3));
	ASSERT_TRUE(taxi && van);
	EXPECT_EQ(rendererName(taxi), "CarEnvMap");
	EXPECT_EQ(taxi->getMaterialRenderer(), van->getMaterialRenderer()) << "one renderer object for both cars";
	EXPECT_EQ(rendererName(single), "car_texture_bus") << "one texture input keeps its own";
	EXPECT_EQ(rendererName(four), "car_texture_limo");
	EXPECT_EQ(rendererName(velko), "CarEnvMap");
	EXPECT_EQ(rendererName(other), "cab_paint") << "no marker";
}

TEST_F(GameMaterials, FogAndLightingIsTheTechniqueWhereTheRendererHasItAndTheSceneIsLit)
{
	const auto lit = loadModel("gun_lit.bdae", effectWith("gun_fx", 0, {"default", "fog+lighting"}));
	EXPECT_EQ(techniqueName(lit), "fog+lighting");
	const auto without = loadModel("gun_plain.bdae", effectWith("gun_plain_fx", 0, {"default"}));
	EXPECT_EQ(techniqueName(without), "default");
	// This effect brings only a "default" technique, so "fog+lighting" can come only from the
	// renderer that replaces it.
	const auto car = loadModel("car_shiny.bdae", effectWith("car_texture_shiny", 2));
	EXPECT_EQ(techniqueName(car), "fog+lighting") << "the reflective renderer has one";

	// Lighting is switched off before these loads because the technique is picked while the
	// material is built. The effect has "fog+lighting" and must still get "default".
	sceneLighting = false;
	const auto unlit = loadModel("gun_unlit.bdae", effectWith("gun_unlit_fx", 0, {"default", "fog+lighting"}));
	EXPECT_EQ(techniqueName(unlit), "default");
	const auto mainUnlit = loadModel("char_main_unlit.bdae", effectWith("unlit_skin", 1));
	EXPECT_EQ(colourOf(*mainUnlit, lumora::video::ESPT_DIFFUSE_COLOR), 0u) << "colours too need the lit scene";
}

TEST_F(GameMaterials, ATextureTheMaterialDidNotTakeIsHandedBackWithoutDroppingItsHolders)
{
	ASSERT_TRUE(dir.write("kept.tga", smallImage()));
	ASSERT_TRUE(dir.write("spare.tga", smallImage()));
	// The material names two images, but the effect has an input only for "tex0"; "notAnInput"
	// matches nothing, so spare.tga is loaded without being taken.
	SModel model{{effectWith("gun_tex", 1)}, {{sampler("tex0", 0), sampler("notAnInput", 1)}}, {"kept.tga", "spare.tga"}};
	ASSERT_TRUE(dir.write("gun_tex.bdae", modelContainer(model)));
	// The database is kept in the test instead of using material(), whose database ends on return,
	// because the reference counts below include the container's own.
	lumora::collada::CColladaDatabase database("gun_tex.bdae", CGameFactory::getInstance());
	const auto m = database.constructMaterial(driver(), 0, nullptr);
	ASSERT_TRUE(m);
	lumora::video::CTextureManager& textures = *driver()->getTextureManager();
	const std::uint16_t keptId = textures.getId("./kept.tga");
	const std::uint16_t spareId = textures.getId("./spare.tga");
	ASSERT_NE(keptId, 0xFFFF);
	ASSERT_NE(spareId, 0xFFFF) << "the container still holds it, so the registry keeps it";
	boost::intrusive_ptr<lumora::video::ITexture> taken;
	// Reading the parameter into `taken` adds a reference, which is the fourth one counted below.
	ASSERT_TRUE(m->getParameter(m->getMaterialRenderer()->getParameterID("tex0"), 0, taken));
	EXPECT_EQ(taken, textures.getTexture(keptId));
	// Registry, container and the material (and ours) for the taken one; registry and container
	// for the other, never fewer.
	EXPECT_EQ(taken->getReferenceCount(), 4);
	EXPECT_EQ(textures.getTexture(spareId)->getReferenceCount(), 2);
}
