// The pack's props as the game builds them: the table from "./Props.pyarray" and the two
// containers, each hung on the player's figure under the node the pack names.
#include <gtest/gtest.h>

#include <string>

#include "Game/Characters/Character.h"
#include "Game/Scripts/PropTable.h"
#include "IO/FileSystem/FileSystemBase.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "samplepack/SampleTown.h"

// Named after the file: the tests share unity batches.
namespace propspacktest
{
namespace st = sample_town;

TEST(PropsPack, ThePacksPropsHangOnThePlayersFigure)
{
	TempDir dir;
	for (const char* name : {st::kPropsFile, st::kScriptProps[0].File, st::kScriptProps[1].File, st::kFigureContainers[0].File})
	{
		const std::string bytes = samplePackBytes(name);
		ASSERT_FALSE(bytes.empty()) << name;
		ASSERT_TRUE(dir.write(name, bytes));
	}
	ColladaDevice device(dir);
	FileSystemBase fs;
	PropTable table;
	ASSERT_TRUE(table.load(device.getVideoDriver()));
	ASSERT_EQ(2, table.getCount());

	const std::string figureFile = std::string("./") + st::kFigureContainers[0].File;
	lumora::collada::CRootSceneNode* figure =
		lumora::collada::CColladaDatabase::constructScene(device.getVideoDriver(), figureFile.c_str(), nullptr);
	ASSERT_NE(nullptr, figure);
	Character player;
	player.setSceneNode(figure);
	for (int i : {st::kPropPhone, st::kPropCap})
	{
		const st::SScriptProp& p = st::kScriptProps[i];
		SPropEntry* e = table.getProp(i);
		ASSERT_NE(nullptr, e->scene) << p.File;
		EXPECT_STREQ(p.CharacterNode, e->characterNode);
		lumora::scene::ISceneNode* node = e->scene->getSceneNodeFromUID(p.Node);
		ASSERT_NE(nullptr, node) << p.Node;
		ASSERT_TRUE(table.attach(player, i)) << p.File;
		ASSERT_NE(nullptr, node->getParent());
		EXPECT_STREQ(p.CharacterNode, node->getParent()->getName());
		EXPECT_EQ(figure->getSceneNodeFromUID(p.CharacterNode), node->getParent());
	}
	table.attach(player, -1);
	EXPECT_EQ(nullptr, player.attachment);
	player.setSceneNode(nullptr);
	figure->drop();
}
} // namespace propspacktest
