// The character model cache over the sample pack's own character containers and databases.
#include <gtest/gtest.h>

#include <string>

#include <brix/Fs.h>

#include "Game/Characters/Character.h"
#include "Game/Animation/SceneAnimationSet.h"
#include "Game/LumoraExtensions/CustomSceneNodeAnimator.h"
#include "Game/World/LevelObject.h"
#include "fixtures/LogCapture.h"
#include "fixtures/StubDevice.h"
#include "game/SamplePackFixture.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/video/CNullDriver.h"
#include "samplepack/SampleTown.h"

namespace
{
namespace st = sample_town;

//! A device over the null driver reading the pack's data folder.
class PackDevice : public StubDevice
{
public:
	// The file system is given the address of Roots, a member of this device, so it must not be
	// used once the device is gone.
	explicit PackDevice(const std::string& dataDir)
	{
		Roots.SetDataDir(dataDir.c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
		VideoDriver = new lumora::video::CNullDriver(this);
	}
	brix::Fs Roots;
};

TEST(CharacterModelCachePack, ThePacksContainersGiveTwentyInstancesAndEveryModelIsCached)
{
	std::string dataDir = samplePackDataDir();
	dataDir += "/_packMac/";
	auto* device = new PackDevice(dataDir);
	// The device has to be in place before initSharedAnimations, which loads the databases and
	// builds the cached instances.
	LevelObject::setDevice(device);
	{
		LogCapture log(lumora::ELL_WARNING);
		Character::initSharedAnimations();
		// The null driver refuses the figures' shader binds; every container and database loads.
		for (const char* refusal : {"character model cache", "not found", "did not load", "not loaded"})
			EXPECT_FALSE(log.contains(refusal)) << log.text();
	}
	// The total and the per-record counts must agree: 6 + 8 + 3 + 3 = 20.
	EXPECT_EQ(Character::cachedInstanceCount(), st::kCachedInstances);
	const int counts[] = {6, 8, 3, 3};
	for (int record = 0; record < 4; ++record)
	{
		SCOPED_TRACE(record);
		EXPECT_EQ(Character::cachedInstanceCount(record), counts[record]);
		// The pack's table has one entry ahead of the cached containers, so cache record 0 pairs
		// with entry 1 and record 3 with entry 4.
		EXPECT_EQ(Character::cachedModelNameCount(record), st::kFigureContainers[record + 1].ModelCount);
	}
	// Two empty rows would also have equal sizes, so this check gives the next one its meaning.
	EXPECT_FALSE(animatorMaskRow(0).empty());
	EXPECT_EQ(animatorMaskRow(1).size(), animatorMaskRow(0).size()) << "the same skeleton in both databases";

	for (int container = 1; container < st::kFigureContainerCount; ++container)
		for (int m = 0; m < st::kFigureContainers[container].ModelCount; ++m)
		{
			const std::string file = std::string("./") + st::kFigureContainers[container].Models[m].Geometry + ".bdae";
			SCOPED_TRACE(file);
			lumora::scene::ISceneNode* root = Character::getCachedModel(file.c_str());
			ASSERT_NE(root, nullptr);
			EXPECT_NE(Character::cachedAnimationSetOf(root), nullptr);
			// getCachedModel hands its caller a reference; dropping it in each round frees the
			// instance again.
			root->drop();
		}
	EXPECT_EQ(Character::getCachedModel("./char_main_velko.bdae"), nullptr) << "the player's model is not cached";

	// The cache, the databases, the mask rows and the device pointer are static state that would
	// leak into later tests. The device is detached before its last use here, the drop.
	Character::releaseModelCache();
	SceneAnimationSet::releaseDatabases();
	animatorMaskRow(0).clear();
	animatorMaskRow(1).clear();
	LevelObject::setDevice(nullptr);
	device->drop();
}
} // namespace
