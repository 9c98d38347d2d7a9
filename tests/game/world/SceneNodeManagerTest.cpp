/*
 * Checks how the model cache registers files, hands out scene instances, takes them back and
 * throws old ones away. registerResource gives an index, acquireNode takes a free instance or
 * builds one, releaseNode hides it and marks it free, and update sweeps those that have been free
 * too long. Two times matter for the sweep: the engine clock, which the tests set by hand, gives
 * an instance's age, and the milliseconds passed to update decide when a sweep is due.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "Utils/CGameFactory.h"
#include "fixtures/LogCapture.h"
#include "game/world/SceneNodeManagerFixture.h"
#include "lumora/scene/CEmptySceneNode.h"

namespace
{
using lumora::scene::ISceneNode;
using scenenodecache::CacheWorld;

//! An owner that records each instance it fills and stores a mark in its data.
class RecordingOwner : public IInstanceDataOwner
{
public:
	// Returns the function that later lets the data go. Word 0 is marked with the instance's root
	// so that release can check that node and data still belong together; with a count of 0 there
	// is no word to write.
	FReleaseInstanceData initInstanceData(int resourceIndex, ISceneNode* root, int count, InstanceWord* data) override
	{
		Filled.push_back(root);
		Counts.push_back(count);
		if (count > 0)
			data[0] = reinterpret_cast<InstanceWord>(root);
		return &RecordingOwner::release;
	}
	// No owner is passed in, so the function is static and notes its calls in the static Released
	// list. That list outlives a test, so a test that counts it has to clear it first.
	static void release(int zero, ISceneNode* root, int alsoZero, InstanceWord* data)
	{
		Released.push_back(root);
		EXPECT_EQ(zero, 0);
		EXPECT_EQ(alsoZero, 0);
		EXPECT_TRUE(data != nullptr && data[0] == reinterpret_cast<InstanceWord>(root));
	}
	std::vector<ISceneNode*> Filled;
	std::vector<int> Counts;
	static inline std::vector<ISceneNode*> Released;
};

//! The free flags of the resource's instances in array order ("1" free, "0" taken).
std::string freeFlags(const SceneNodeManager& cache, int index)
{
	// The cache keeps free instances ahead of taken ones, so a string such as "100" reads as one
	// free and two taken.
	std::string flags;
	for (const SModelInstance* inst : cache.getResource(index)->instances)
		flags += inst->free != 0 ? '1' : '0';
	return flags;
}

TEST(SceneNodeCache, KeysAreTheCrc32OfZipAndPng)
{
	CacheWorld world({});
	// This is the standard check value of CRC-32 for the nine digits.
	EXPECT_EQ(world.cache->crc32("123456789", 9), 0xCBF43926u);
	EXPECT_EQ(world.cache->crc32("", 0), 0u);
}

TEST(SceneNodeCache, OneNameIsOneResourceAndALargerPreloadAddsInstances)
{
	CacheWorld world;
	const int a = world.cache->registerResource("a.bdae", 2, &world.factory);
	EXPECT_EQ(world.instanceCount(a), 2);
	// The preload is a total to reach and not a number to add: asking for 1 when 2 exist builds
	// nothing, and asking for 3 builds one more, which makes three scenes in all.
	EXPECT_EQ(world.cache->registerResource("a.bdae", 1, &world.factory), a);
	EXPECT_EQ(world.instanceCount(a), 2);
	EXPECT_EQ(world.cache->registerResource("a.bdae", 3, &world.factory), a);
	EXPECT_EQ(world.instanceCount(a), 3);
	EXPECT_EQ(world.factory.Scenes, 3);
	// The file system answers names as spelled, so these are two resources of one file.
	const int dotted = world.cache->registerResource("./a.bdae", 0, &world.factory);
	EXPECT_NE(dotted, a);
	// Indices follow the order of first registration, so the new name comes right after the dotted
	// one.
	EXPECT_EQ(world.cache->registerResource("b.bdae", 0, &world.factory), dotted + 1);
	EXPECT_EQ(world.cache->getResourceCount(), 3);
	for (const SModelInstance* inst : world.cache->getResource(a)->instances)
	{
		// Preloaded instances already hang under the scene root, and being hidden keeps them from
		// showing until they are taken.
		EXPECT_EQ(inst->node->getParent(), world.root());
		EXPECT_FALSE(inst->node->isVisible());
	}
}

TEST(SceneNodeCache, TheGamesModelsBuildWithTheGameFactory)
{
	// The data folder holds no models. With a preload of 0, registering builds no scene, so the
	// files need not exist.
	CacheWorld world({});
	struct SCase
	{
		const char* File;
		lumora::collada::CColladaFactory* Given;
		lumora::collada::CColladaFactory* Kept;
	};
	// The gun and character names get the game's factory whether another was given or none. The
	// prop names keep what was passed, even null.
	for (const SCase& c : std::vector<SCase>{{"./gun_pistol.bdae", &world.factory, CGameFactory::getInstance()},
											 {"./char_main.bdae", nullptr, CGameFactory::getInstance()},
											 {"./prop_crate.bdae", &world.factory, &world.factory},
											 {"./prop_kiosk.bdae", nullptr, nullptr}})
	{
		const int index = world.cache->registerResource(c.File, 0, c.Given);
		EXPECT_EQ(world.cache->getResource(index)->factory, c.Kept) << c.File;
		EXPECT_EQ(world.cache->getResource(index)->fileName, c.File);
	}
}

TEST(SceneNodeCache, TakingGivingBackAndTakingAgainBuildsOneScene)
{
	CacheWorld world;
	const int a = world.cache->registerResource("a.bdae", 0, &world.factory);
	// Nothing was preloaded, so this call builds the scene; the later one finds the instance given
	// back and the factory's count stays at 1.
	ISceneNode* first = world.cache->acquireNode(a, nullptr, 0, nullptr);
	ASSERT_NE(first, nullptr);
	EXPECT_TRUE(first->isVisible());
	EXPECT_NE(first->getSceneNodeFromUID("a.bdae-node"), nullptr);
	ASSERT_TRUE(world.cache->releaseNode(a, first));
	EXPECT_FALSE(first->isVisible());
	EXPECT_FALSE(world.cache->releaseNode(a, first)) << "given back twice";
	EXPECT_EQ(world.cache->acquireNode(a, nullptr, 0, nullptr), first);
	EXPECT_EQ(world.factory.Scenes, 1);
	EXPECT_EQ(world.instanceCount(a), 1);
}

TEST(SceneNodeCache, GivingBackTheMiddleOfThreeKeepsTheFreeOnesFirst)
{
	CacheWorld world;
	const int a = world.cache->registerResource("a.bdae", 0, &world.factory);
	ISceneNode* taken[3];
	for (ISceneNode*& node : taken)
		node = world.cache->acquireNode(a, nullptr, 0, nullptr);
	ASSERT_TRUE(world.cache->releaseNode(a, taken[1]));
	// The instance given back moves to the front of the array, so the free ones stay together
	// although it was taken second.
	EXPECT_EQ(freeFlags(*world.cache, a), "100");
	EXPECT_EQ(world.cache->getResource(a)->instances[0]->node, taken[1]);
	EXPECT_TRUE(taken[0]->isVisible() && taken[2]->isVisible());
	// A larger preload while two are taken puts the new free ones before them.
	world.cache->registerResource("a.bdae", 5, &world.factory);
	// Three instances exist and five are wanted, so two are built: with the one already free that
	// makes three free before two taken.
	EXPECT_EQ(freeFlags(*world.cache, a), "11100");
	EXPECT_EQ(world.cache->acquireNode(a, nullptr, 0, nullptr)->isVisible(), true);
	EXPECT_EQ(freeFlags(*world.cache, a), "11000");
	ASSERT_TRUE(world.cache->releaseNode(a, taken[2]));
	ASSERT_TRUE(world.cache->releaseNode(a, taken[0]));
	// Two free and two more given back make four, and the one taken since the preload stays last.
	EXPECT_EQ(freeFlags(*world.cache, a), "11110");
}

TEST(SceneNodeCache, BadIndicesAndStrangeNodesChangeNothing)
{
	CacheWorld world;
	const int a = world.cache->registerResource("a.bdae", 1, &world.factory);
	RecordingOwner owner;
	LogCapture log;
	// The three bad indices are one below the range, the first past its end, and one far beyond
	// it.
	for (int index : {-1, a + 1, 1 << 30})
	{
		EXPECT_EQ(world.cache->acquireNode(index, &owner, 1, nullptr), nullptr);
		EXPECT_FALSE(world.cache->releaseNode(index, world.root()));
		EXPECT_FALSE(world.cache->reserveInstanceData(index, &owner, 1));
	}
	// The nine refused calls are expected to leave three errors in all, not one each.
	EXPECT_EQ(log.count(lumora::ELL_ERROR), 3u) << log.text();
	EXPECT_FALSE(world.cache->releaseNode(a, nullptr));
	EXPECT_FALSE(world.cache->releaseNode(a, world.root())) << "nothing is taken";
	ISceneNode* node = world.cache->acquireNode(a, nullptr, 0, nullptr);
	EXPECT_FALSE(world.cache->releaseNode(a, world.root())) << "not one of the taken";
	EXPECT_TRUE(node->isVisible());
	// A model that cannot be built gives no node and keeps no instance.
	const int missing = world.cache->registerResource("missing.bdae", 0, &world.factory);
	// Registering a missing file succeeds, as nothing is read for a preload of 0. The failure
	// shows when a node is asked for, and no half-made instance may stay behind.
	EXPECT_EQ(world.cache->acquireNode(missing, nullptr, 0, nullptr), nullptr);
	EXPECT_EQ(world.instanceCount(missing), 0);
	EXPECT_TRUE(log.contains("missing.bdae", lumora::ELL_ERROR)) << log.text();
	EXPECT_TRUE(owner.Filled.empty());
}

TEST(SceneNodeCache, AFreeInstanceLivesOneSecondAfterItsRelease)
{
	CacheWorld world;
	const int a = world.cache->registerResource("a.bdae", 0, &world.factory);
	ISceneNode* node = world.cache->acquireNode(a, nullptr, 0, nullptr);
	// The extra reference lets the test look at the node after the sweep, when a count of 1 shows
	// that the cache has let go of it.
	node->grab();
	world.setTime(20000);
	ASSERT_TRUE(world.cache->releaseNode(a, node));
	world.setTime(21000);
	// A sweep is due, but the instance's age is 21000 - 20000 = 1000 ms, and only an age above
	// 1000 is swept.
	world.cache->update(1001);
	EXPECT_EQ(world.instanceCount(a), 1) << "1000 ms after its release";
	world.setTime(21001);
	// The instance is now 1001 ms old, but just 999 ms have been passed since the last sweep. The
	// next 2 ms bring that to 1001, and the sweep runs.
	world.cache->update(999);
	EXPECT_EQ(world.instanceCount(a), 1) << "the sweep waits for its second";
	world.cache->update(2);
	EXPECT_EQ(world.instanceCount(a), 0);
	EXPECT_EQ(node->getParent(), nullptr);
	EXPECT_EQ(node->getReferenceCount(), 1) << "the cache kept a reference";
	node->drop();
	// Taken instances are never swept.
	ISceneNode* kept = world.cache->acquireNode(a, nullptr, 0, nullptr);
	world.setTime(90000);
	world.cache->update(1001);
	EXPECT_EQ(world.instanceCount(a), 1);
	EXPECT_TRUE(world.cache->releaseNode(a, kept));
}

TEST(SceneNodeCache, ANodeWithGameDataIsSweptAtTheNextSweep)
{
	CacheWorld world;
	const int a = world.cache->registerResource("a.bdae", 0, &world.factory);
	ISceneNode* plain = world.cache->acquireNode(a, nullptr, 0, nullptr);
	ISceneNode* node = world.cache->acquireNode(a, nullptr, 0, nullptr);
	std::uint8_t mark = 1;
	// Game data on the node at its release is what sets it apart from the plain one, which is
	// otherwise treated alike.
	node->setGameData(&mark);
	world.setTime(30000);
	ASSERT_TRUE(world.cache->releaseNode(a, plain));
	world.setTime(30500);
	ASSERT_TRUE(world.cache->releaseNode(a, node));
	EXPECT_EQ(world.cache->getResource(a)->lastUse, 0u);
	// The plain one, given back exactly 1000 ms before, stays.
	world.setTime(31000);
	// The marked node was given back only 500 ms before, half the usual second, yet it is the one
	// that goes.
	world.cache->update(1001);
	ASSERT_EQ(world.instanceCount(a), 1);
	EXPECT_EQ(world.cache->getResource(a)->instances[0]->node, plain);
}

TEST(SceneNodeCache, OwnersFillEachNewInstanceOnce)
{
	CacheWorld world;
	const int a = world.cache->registerResource("a.bdae", 2, &world.factory);
	RecordingOwner owner;
	RecordingOwner::Released.clear();
	// A count of 0 succeeds without needing the owner, while a null owner with words to fill is
	// refused.
	EXPECT_TRUE(world.cache->reserveInstanceData(a, &owner, 0));
	EXPECT_FALSE(world.cache->reserveInstanceData(a, nullptr, 2));
	EXPECT_TRUE(owner.Filled.empty()) << "count 0 calls no owner";
	ASSERT_TRUE(world.cache->reserveInstanceData(a, &owner, 2));
	// The second call finds both instances already filled and must not call the owner again, since
	// that would replace data still in use.
	ASSERT_TRUE(world.cache->reserveInstanceData(a, &owner, 2));
	EXPECT_EQ(owner.Filled.size(), 2u) << "instances with data are left alone";

	InstanceWord* data = nullptr;
	// Both preloaded instances were filled by the reservation, so taking them only hands out the
	// data they have, and word 0 still names the node it came with.
	ISceneNode* reused = world.cache->acquireNode(a, &owner, 2, &data);
	ASSERT_NE(data, nullptr);
	EXPECT_EQ(data[0], reinterpret_cast<InstanceWord>(reused));
	world.cache->acquireNode(a, &owner, 2, &data);
	EXPECT_EQ(owner.Filled.size(), 2u) << "a reused instance does not call its owner";
	// Both instances are taken by now, so this one is built and its owner is called for three
	// words.
	ISceneNode* built = world.cache->acquireNode(a, &owner, 3, &data);
	ASSERT_EQ(owner.Filled.size(), 3u);
	EXPECT_EQ(owner.Filled.back(), built);
	EXPECT_EQ(owner.Counts.back(), 3);
	EXPECT_EQ(data[0], reinterpret_cast<InstanceWord>(built));
	// The owner wrote only word 0, so the others must reach it as zeros.
	EXPECT_EQ(data[2], 0);

	// All three instances are taken at this point; clearing still releases the data of each.
	world.cache->clear();
	EXPECT_EQ(RecordingOwner::Released.size(), 3u) << "each filled instance is released once";
}

TEST(SceneNodeCache, AClearStartsANewGenerationWhoseModelsRegisterAgain)
{
	CacheWorld world({"sfx_highlight_00.bdae", "sfx_highlight_01.bdae"});
	const int ring = world.cache->registerResource("./sfx_highlight_00.bdae", 6, nullptr);
	const int arrow = world.cache->registerResource("./sfx_highlight_01.bdae", 6, nullptr);
	ISceneNode* shown = world.cache->acquireNode(arrow, nullptr, 0, nullptr);
	ASSERT_NE(shown, nullptr);
	const std::uint32_t generation = world.cache->getGeneration();
	// One instance is still taken here, and the clear removes it from the scene with the rest.
	world.cache->clear();
	// Indices start over after a clear and the same numbers come back below, so an index alone
	// cannot tell the old models from the new. The generation can.
	EXPECT_EQ(world.cache->getGeneration(), generation + 1);
	EXPECT_EQ(world.cache->getResourceCount(), 0);
	EXPECT_EQ(world.cache->acquireNode(arrow, nullptr, 0, nullptr), nullptr);
	EXPECT_EQ(world.root()->getChildren().front(), nullptr) << "every instance left the scene";
	// Registered again in the same order, the highlights get their indices and instances back.
	EXPECT_EQ(world.cache->registerResource("./sfx_highlight_00.bdae", 6, nullptr), ring);
	EXPECT_EQ(world.cache->registerResource("./sfx_highlight_01.bdae", 6, nullptr), arrow);
	EXPECT_EQ(world.instanceCount(arrow), 6);
	// Looking up the uid from the file shows that the instance was built from the right model and
	// not just counted.
	EXPECT_NE(world.cache->acquireNode(arrow, nullptr, 0, nullptr)->getSceneNodeFromUID("sfx_highlight_01.bdae-node"),
			  nullptr);
}

TEST(SceneNodeCache, ReleasingAThrownAwayNodeGivesBackItsPooledChild)
{
	struct SCase
	{
		bool NodeData, ChildData, Given;
	};
	// The child is given back only when both the node and the child carry game data; either one
	// alone is not enough.
	for (const SCase& c : std::vector<SCase>{{false, true, false}, {true, false, false}, {true, true, true}})
	{
		SCOPED_TRACE(std::to_string(c.NodeData) + std::to_string(c.ChildData));
		std::uint8_t nodeMark = 1, inUse = 1;
		auto* node = new lumora::scene::CEmptySceneNode();
		auto* plain = new lumora::scene::CEmptySceneNode();
		auto* pooled = new lumora::scene::CEmptySceneNode();
		node->addChild(plain);
		// The plain child comes first and carries no data, so the search has to pass over it to
		// reach the pooled one.
		node->addChild(pooled); // the test keeps its own reference to look at it afterwards
		plain->drop();
		if (c.NodeData)
			node->setGameData(&nodeMark);
		if (c.ChildData)
			pooled->setGameData(&inUse);
		// Raises the count to 2, so that the one reference the call releases leaves the node alive
		// for the checks.
		node->grab();
		EXPECT_EQ(SceneNodeManager::releaseFirstPooledChild(node), c.Given);
		EXPECT_EQ(node->getReferenceCount(), 1) << "one reference released";
		// The byte behind the child's game data is its in-use mark. Giving the child back sets it
		// to 0, takes the pointer off the child and hides it.
		EXPECT_EQ(inUse, c.Given ? 0 : 1);
		EXPECT_EQ(pooled->getGameData() == nullptr, c.Given || !c.ChildData);
		EXPECT_EQ(pooled->isVisible(), !c.Given);
		node->drop();
		pooled->drop();
	}
	EXPECT_FALSE(SceneNodeManager::releaseFirstPooledChild(nullptr));
}

TEST(SceneNodeCache, ANewInstanceTakesAReadyModelBeforeReadingTheFile)
{
	CacheWorld world;
	// Static so that the lambda can reach it without a capture.
	static ISceneNode* ready = nullptr;
	ready = new lumora::scene::CEmptySceneNode();
	SceneNodeManager::setCachedModelSource([](const char* fileName) -> ISceneNode* {
		if (std::strcmp(fileName, "a.bdae") != 0 || ready == nullptr)
			return nullptr;
		// The exchange leaves null behind, so the model is handed out once and the second request
		// falls through to the file.
		return std::exchange(ready, nullptr); // its one reference goes to the cache
	});
	const int a = world.cache->registerResource("a.bdae", 0, &world.factory);
	ISceneNode* first = world.cache->acquireNode(a, nullptr, 0, nullptr);
	EXPECT_EQ(first->getType(), static_cast<std::uint32_t>(lumora::scene::ESNT_EMPTY));
	EXPECT_EQ(first->getParent(), world.root());
	// No scene built means that the ready model was used and the file was not read.
	EXPECT_EQ(world.factory.Scenes, 0);
	ISceneNode* second = world.cache->acquireNode(a, nullptr, 0, nullptr);
	EXPECT_NE(second->getSceneNodeFromUID("a.bdae-node"), nullptr) << "no ready model left: read from the file";
	EXPECT_EQ(world.factory.Scenes, 1);
	// The source is set for the class and not for this cache, so it would stay in force for later
	// tests if it were not taken out.
	SceneNodeManager::setCachedModelSource(nullptr);
}

} // namespace
