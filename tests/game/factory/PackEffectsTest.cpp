// The build's sample pack holds the factories' effect containers and the glow effects, and they
// load as the game asks for them.
#include <gtest/gtest.h>

#include <string>

#include "Game/LumoraExtensions/CustomBillboardFactory.h"
#include "Game/LumoraExtensions/CustomBillboardSceneNode.h"
#include "game/SamplePackFixture.h"
#include "Utils/GameFactoryRules.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/video/CTextureManager.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "resFile.h"

namespace
{
using lumora::collada::CColladaDatabase;

//! A null-driver device over the pack folder, read in place.
class PackDevice : public StubDevice
{
public:
	PackDevice()
	{
		// The data folder is set before the file system is created over Roots. The file system
		// receives a pointer to Roots, which is why Roots is a member of the device and not a
		// local.
		Roots.SetDataDir((std::string(samplePackDataDir()) + "/_packMac").c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
		// The driver is given the device itself, which has its file system by this point.
		VideoDriver = new lumora::video::CNullDriver(this);
	}
	brix::Fs Roots;
};

std::vector<std::string> techniqueNames(const lumora::collada::SEffect& effect)
{
	std::vector<std::string> names;
	const auto* techniques = lumora::res::File::table(effect.FixedTechniques);
	// Names come out in table order, so the tests compare the order as well as the content. A
	// missing table gives an empty list.
	for (std::int32_t t = 0; techniques != nullptr && t < effect.FixedTechniques.Count; ++t)
		names.push_back(lumora::res::File::string(techniques[t].Name));
	return names;
}
} // namespace

TEST(PackEffects, TheFactoriesEffectContainersAndTheGlowsLoadFromThePack)
{
	auto* device = new PackDevice;
	{
		// The inner block ends both databases before the device is dropped below it.
		CColladaDatabase alpha("./AlphaTest.bdae", &CColladaDatabase::DefaultFactory);
		const lumora::collada::SEffect* effect = alpha.getEffect("AlphaTest");
		ASSERT_NE(effect, nullptr);
		EXPECT_EQ(gamefactory::countTextureInputs(effect), 1u);
		EXPECT_EQ(techniqueNames(*effect), (std::vector<std::string>{"default", "fog+lighting"}));

		CColladaDatabase car("./car_env_mat_iphone3g.bdae", &CColladaDatabase::DefaultFactory);
		// From here `effect` points into the second container; the first one's checks are
		// finished.
		effect = car.getEffect("CarEnvMap");
		ASSERT_NE(effect, nullptr);
		EXPECT_EQ(gamefactory::countTextureInputs(effect), 2u);
		EXPECT_EQ(techniqueNames(*effect), (std::vector<std::string>{"default", "fog+lighting"}));
		lumora::video::CTextureManager& textures = *device->getVideoDriver()->getTextureManager();
		// No material is built from this container here, so the texture must have been registered
		// by opening it and looking up its effect. The id 0xFFFF would mean an unknown name.
		EXPECT_NE(textures.getId("./env_sphere.tga"), 0xFFFF) << "the sky gradient loads with its container";

		for (const char* glow : {"./sfx_glow_collectible.bdae", "./sfx_glow_badge.bdae"})
		{
			lumora::collada::CRootSceneNode* root =
				CColladaDatabase::constructScene(device->getVideoDriver(), glow, &CustomBillboardFactory::instance);
			ASSERT_NE(root, nullptr) << glow;
			EXPECT_NE(dynamic_cast<CustomBillboardSceneNode*>(root), nullptr) << glow;
			EXPECT_FALSE(root->isVisible()) << glow;
			EXPECT_NE(root->getSceneNodeFromUID("glow"), nullptr) << glow;
			root->drop();
		}
		// Both roots are already dropped at this point, so the textures must stay registered
		// without a scene that uses them.
		EXPECT_NE(textures.getId("./glow_collectible.tga"), 0xFFFF);
		EXPECT_NE(textures.getId("./glow_badge.tga"), 0xFFFF);
	}
	device->drop();
}
