/*
 * Writes two generated glow containers with their textures to a temporary folder and loads each
 * one twice. The first load builds the scene through the billboard factory and checks its root,
 * visibility and material; the second opens the container as a database to read its animation
 * clip.
 */
#include <gtest/gtest.h>

#include "Game/LumoraExtensions/CustomBillboardFactory.h"
#include "Game/LumoraExtensions/CustomBillboardSceneNode.h"
#include "fixtures/ContainerWriterGameEffects.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/SColladaAnimation.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "resFile.h"

using lumora::collada::CColladaDatabase;

TEST(GlowEffects, EachGlowIsAnInvisibleCameraFacingSceneWithAPulsingClip)
{
	TempDir dir;
	auto* device = new ColladaDevice(dir);
	for (const auto& [file, texture] : {std::pair{game_effects::kGlowCollectibleFile, game_effects::kGlowCollectibleTexture},
										std::pair{game_effects::kGlowBadgeFile, game_effects::kGlowBadgeTexture}})
	{
		SCOPED_TRACE(file);
		ASSERT_TRUE(dir.write(file, game_effects::glowContainer(texture)));
		ASSERT_TRUE(dir.write(texture, game_effects::glowImage(250, 220, 60)));
		lumora::collada::CRootSceneNode* root =
			CColladaDatabase::constructScene(device->getVideoDriver(), file, &CustomBillboardFactory::instance);
		ASSERT_NE(root, nullptr);
		EXPECT_NE(dynamic_cast<CustomBillboardSceneNode*>(root), nullptr) << "the billboard factory's root";
		EXPECT_FALSE(root->isVisible());
		lumora::scene::ISceneNode* glow = root->getSceneNodeFromUID("glow");
		ASSERT_NE(glow, nullptr);
		EXPECT_EQ(root->getMaterialCount(), 1u) << "the additive glow material";

		// constructScene hands back only the root node, so the clip library is read through a
		// database of its own.
		CColladaDatabase database(file, &CustomBillboardFactory::instance);
		const auto* clips = database.getAnimationClipLibrary();
		ASSERT_NE(clips, nullptr);
		ASSERT_EQ(clips->Count, 1);
		const lumora::collada::SAnimationClip& clip = lumora::res::File::table(*clips)[0];
		EXPECT_STREQ(lumora::res::File::string(clip.Id), "glow");
		// One pulse lasts 1000 units of clip time, measured as End minus Start.
		EXPECT_EQ(clip.End - clip.Start, 1000);
		ASSERT_NE(database.getAnimation(0), nullptr) << "the scale channel";
		// The root belongs to the caller and is dropped on each pass, before the device that built
		// it goes.
		root->drop();
	}
	device->drop();
}
