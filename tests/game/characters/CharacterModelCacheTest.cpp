// The character model cache over writer-made multi-model containers, and the body-part masks of
// the shared animation databases' tracks.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CharacterModelCacheTestSupport.h"
#include "Game/Animation/AnimatorTree.h"
#include "Game/World/ObjectRecords.h"
#include "fixtures/LogCapture.h"

namespace
{
using namespace charactercache;
using lumora::scene::ISceneNode;

TEST(CharacterModelCache, StartUpBuildsEachContainersCountAndARebuildWaitsForTheRelease)
{
	CacheWorld world;
	Character::initSharedAnimations();
	EXPECT_EQ(Character::cachedInstanceCount(0), 6);
	EXPECT_EQ(Character::cachedInstanceCount(1), 8);
	EXPECT_EQ(Character::cachedInstanceCount(2), 3);
	EXPECT_EQ(Character::cachedInstanceCount(3), 3);
	// Index 4 is one past the last container and gives -1, which keeps an unknown record apart
	// from a known one that holds 0 instances.
	EXPECT_EQ(Character::cachedInstanceCount(4), -1);
	EXPECT_EQ(Character::cachedInstanceCount(), 20);
	EXPECT_EQ(Character::cachedModelNameCount(0), 2) << "the shadow's geometry names no model";

	// A second build while the cache is filled must change nothing; if it appended, the total
	// would be 40.
	Character::buildModelCache();
	EXPECT_EQ(Character::cachedInstanceCount(), 20) << "built once until released";

	Character::releaseModelCache();
	EXPECT_EQ(Character::cachedInstanceCount(), 0);
	EXPECT_EQ(Character::cachedModelNameCount(1), 0);
	// This name matches a model while the cache is built. After the release it gives null instead
	// of building an instance on demand.
	EXPECT_EQ(Character::getCachedModel("./char_cop.bdae"), nullptr);
	// The release leaves the shared databases loaded, so the cache can be rebuilt without another
	// initSharedAnimations.
	Character::buildModelCache();
	EXPECT_EQ(Character::cachedInstanceCount(), 20);
}

// A model is chosen when its name occurs in the file name, and containers are tried in cache
// order. In "./char_ped_m01_char_ped_f01.bdae" the male name stands first, yet the female
// container is record 0, so char_ped_f01 wins.
TEST(CharacterModelCache, AFileNameSelectsTheFirstContainerAndModelItNames)
{
	CacheWorld world;
	Character::initSharedAnimations();
	struct SCase
	{
		const char* fileName;
		const char* shown; // null: no cached model
	};
	const SCase cases[] = {
		{"./char_ped_f02.bdae", "char_ped_f02"},
		{"./char_cop.bdae", "char_cop"},
		{"./char_clerk.bdae", "char_clerk"},
		{"./char_ped_m01_char_ped_f01.bdae", "char_ped_f01"}, // two containers' models: the earlier
		{"./char_nobody.bdae", nullptr},
		{"./car_rosa.bdae", nullptr},
		{nullptr, nullptr},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.fileName != nullptr ? c.fileName : "(none)");
		ISceneNode* root = Character::getCachedModel(c.fileName);
		if (c.shown == nullptr)
		{
			EXPECT_EQ(root, nullptr);
			continue;
		}
		ASSERT_NE(root, nullptr);
		// Every instance carries all models of its container, so the one asked for must be visible
		// and its siblings hidden: char_ped_f02 may not show char_ped_f01 as well.
		EXPECT_EQ(shownModels(root), std::vector<std::string>{c.shown});
		ISceneNode* model = root->getSceneNodeFromUID(c.shown);
		EXPECT_EQ(model->getRenderingLayer(), Character::kRenderingLayer);
		EXPECT_NE(model->getGameData(), nullptr);
		root->drop();
	}
	// Each root was dropped before the next request, so no case needed an extra instance.
	EXPECT_EQ(Character::cachedInstanceCount(), 20);
}

TEST(CharacterModelCache, EachRequestTakesAFreeInstanceAndOneBeyondTheCountAppendsOne)
{
	CacheWorld world;
	Character::initSharedAnimations();
	std::set<ISceneNode*> taken;
	// Nothing is dropped until the end of the test, so every root stays taken and later requests
	// can't reuse it.
	std::vector<ISceneNode*> roots;
	// Both models of the male container share its eight instances.
	for (int i = 0; i < 8; ++i)
		roots.push_back(Character::getCachedModel(i % 2 == 0 ? "./char_ped_m01.bdae" : "./char_cop.bdae"));
	for (int i = 0; i < 3; ++i)
		roots.push_back(Character::getCachedModel("./char_rosa.bdae"));
	EXPECT_EQ(Character::cachedInstanceCount(), 20) << "within the start-up counts nothing is built";
	// The ninth request on the male container finds all eight instances taken, so one is appended.
	roots.push_back(Character::getCachedModel("./char_cop.bdae"));
	EXPECT_EQ(Character::cachedInstanceCount(1), 9);
	roots.push_back(Character::getCachedModel("./char_rosa.bdae"));
	roots.push_back(Character::getCachedModel("./char_rosa.bdae"));
	EXPECT_EQ(Character::cachedInstanceCount(2), 5);
	// One extra male instance and two extra char_rosa instances make 20 + 1 + 2 = 23.
	EXPECT_EQ(Character::cachedInstanceCount(), 23);
	for (ISceneNode* root : roots)
	{
		ASSERT_NE(root, nullptr);
		// insert reports false for a pointer already in the set, which would mean one instance was
		// handed to two holders.
		EXPECT_TRUE(taken.insert(root).second) << "an instance is taken at most once";
	}
	// The cache may go while the models are held: they keep the holders' references.
	Character::releaseModelCache();
	for (ISceneNode* root : roots)
	{
		EXPECT_EQ(Character::cachedAnimationSetOf(root), nullptr);
		EXPECT_EQ(root->getGameData(), nullptr);
		// This may be the last reference now that the cache is gone, so the root is not read after
		// it.
		root->drop();
	}
}

TEST(CharacterModelCache, ACachedModelBringsItsOwnAnimationSetAndTreeAndItsNodes)
{
	CacheWorld world;
	Character::initSharedAnimations();
	ISceneNode* clerk = Character::getCachedModel("./char_clerk.bdae");
	ASSERT_NE(clerk, nullptr);
	SceneAnimationSet* set = Character::cachedAnimationSetOf(clerk);
	AnimatorTree* tree = Character::cachedAnimationTreeOf(clerk);
	ASSERT_NE(set, nullptr);
	// char_clerk comes from the last container, record 3, and its set reads database 0; the record
	// index is not the database index.
	EXPECT_EQ(set->getDatabaseIndex(), 0);
	EXPECT_TRUE(set->hasClips());
	ASSERT_NE(tree, nullptr);
	EXPECT_TRUE(tree->isBuilt());
	EXPECT_EQ(tree->getConfiguration(), -1) << "reset as it is handed out";
	// The lookup answers for the instance's root alone; a model node below it gives null.
	EXPECT_EQ(Character::cachedAnimationSetOf(clerk->getSceneNodeFromUID("char_clerk")), nullptr);

	// A character binding the cached model takes them: no new set is built.
	Character::resetBuiltAnimationSetCount();
	{
		Character character;
		character.setSceneNode(clerk);
		character.bindAnimationSet(character.animation, nullptr, false);
		EXPECT_EQ(Character::builtAnimationSetCount(), 0);
		// This container keeps its bones one level deeper, below a "root-node", and the root bone
		// must still be found there.
		EXPECT_NE(character.animation.rootBone, nullptr);
		EXPECT_NE(character.animation.shadowNode, nullptr);
	}
	// The test's own reference keeps the model alive until the character in the inner scope has
	// been destroyed.
	clerk->drop();
}

TEST(CharacterModelCache, TheLevelObjectsAndThePooledModelsTakeCachedModels)
{
	CacheWorld world;
	Character::initSharedAnimations();
	SLevelObjectRecord record;
	record.type = 8;
	record.name = "PedF_01";
	record.flags = LevelObject::kFlagEnabled | LevelObject::kFlagShown;
	record.model = "./char_ped_f01.bdae";
	// Declared after world, the object is destroyed first, before the world releases the cache and
	// detaches the device.
	LevelObject object;
	object.setMetatype(2);
	object.initFromRecord(record);
	ASSERT_NE(object.getSceneNode(), nullptr);
	// Having a cached animation set is what shows that the node came from the cache and was not
	// loaded from a file.
	EXPECT_NE(Character::cachedAnimationSetOf(object.getSceneNode()), nullptr);
	EXPECT_EQ(shownModels(object.getSceneNode()), std::vector<std::string>{"char_ped_f01"});

	SceneNodeManager* pool = SceneNodeManager::getInstance();
	const int cop = pool->registerResource("./char_cop.bdae", 0, nullptr);
	ISceneNode* pooled = pool->acquireNode(cop, nullptr, 0, nullptr);
	ASSERT_NE(pooled, nullptr);
	EXPECT_NE(Character::cachedAnimationSetOf(pooled), nullptr);
	EXPECT_EQ(Character::cachedInstanceCount(), 20);
}

TEST(CharacterModelCache, AContainerThatCannotBeOpenedCachesNothingAndItsNamesFallThrough)
{
	CacheWorld world(0);
	LogCapture log(lumora::ELL_WARNING);
	Character::initSharedAnimations();
	int fromTheCache = 0;
	for (const LogCapture::SLine& line : log.lines())
		fromTheCache += line.text.find("character model cache") != std::string::npos ? 1 : 0;
	// Other warnings may be logged too, so only the cache's own lines are counted: one broken
	// container gives one warning.
	EXPECT_EQ(fromTheCache, 1) << log.text();
	EXPECT_TRUE(log.contains("cannot open ./char_pedestrians_female.bdae")) << log.text();
	EXPECT_EQ(Character::cachedInstanceCount(0), 0);
	EXPECT_EQ(Character::cachedModelNameCount(0), 0);
	// The broken container's six instances are missing, 20 - 6 = 14, and the other three are built
	// as usual.
	EXPECT_EQ(Character::cachedInstanceCount(), 14);
	EXPECT_EQ(Character::getCachedModel("./char_ped_f01.bdae"), nullptr);
	// With all containers loaded this name gives char_ped_f01. Record 0 has no names now, so the
	// search goes on to the male container and finds char_ped_m01.
	ISceneNode* male = Character::getCachedModel("./char_ped_m01_char_ped_f01.bdae");
	ASSERT_NE(male, nullptr);
	EXPECT_EQ(shownModels(male), std::vector<std::string>{"char_ped_m01"});
	male->drop();
}

TEST(CharacterAnimationMasks, EachTrackGetsTheBitsOfTheBodyPartsItsBoneBelongsTo)
{
	CacheWorld world;
	Character::initSharedAnimations();
	const std::vector<std::uint32_t>& row0 = animatorMaskRow(0);
	const std::vector<std::uint32_t>& row1 = animatorMaskRow(1);
	for (int row = 0; row < 2; ++row)
	{
		SceneAnimationSet set(row);
		MaskedSceneNodeAnimatorSet* animator = set.createAnimatorSet();
		const std::vector<std::uint32_t>& words = row == 0 ? row0 : row1;
		// Words and tracks share one index, so the sizes must match before the loop below reads
		// words[i].
		ASSERT_EQ(static_cast<int>(words.size()), animator->getTargetCount());
		ASSERT_EQ(words.size(), kBones.size());
		for (int i = 0; i < animator->getTargetCount(); ++i)
		{
			const std::string track = animator->getBindURI(i);
			// No bone in the table has this mask, so a track that matches no bone fails the row 0
			// comparison instead of passing by chance.
			std::uint32_t expected = ~0u;
			// The longest bone name inside the track's name is its bone.
			std::size_t longest = 0;
			for (const SBone& bone : kBones)
				if (track.find(bone.name) != std::string::npos && std::strlen(bone.name) > longest)
				{
					longest = std::strlen(bone.name);
					expected = bone.mask;
				}
			SCOPED_TRACE(track);
			// Only row 0 carries body-part bits; row 1 has a word for each track, but all are 0.
			// The left upper arm, for example, expects 0x2 | 0x8 = 0xA in row 0 and 0 in row 1.
			EXPECT_EQ(words[static_cast<std::size_t>(i)], row == 0 ? expected : 0u);
		}
		animator->drop();
	}
	// Built again at the next level: the same words, not grown.
	const std::vector<std::uint32_t> before = row0;
	Character::releaseModelCache();
	Character::initSharedAnimations();
	EXPECT_EQ(animatorMaskRow(0), before);
}
} // namespace
