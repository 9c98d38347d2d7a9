/*
 * Spawns explosions into a test scene and checks the slots that Explosion keeps for each kind:
 * which node a spawn uses, when it shows and hides, and what clearing the pool or unloading the
 * level leaves. The pool and the recorded explosions are static state shared by the tests, so the
 * fixture empties both before each test. Timelines are moved by passing explicit times, so no test
 * waits for a real clock.
 */
#include <gtest/gtest.h>

#include <string>

#include "Game/States/GS3DStuff.h"
#include "Game/Weapon/Explosion.h"
#include "Game/Weapon/WeaponEvents.h"
#include "fixtures/ContainerWriterFlash.h"
#include "fixtures/LogCapture.h"
#include "game/extensions/SkyTestWorld.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

namespace
{
using lumora::core::vector3df;

//! A device whose data folder holds a kind-0 effect (the flash quad with its 200 ms clip) and no
//! other kind's.
class ExplosionPool : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(world.dir.write("p_explosion_00.bdae", flash_effects::muzzleFlashContainer()));
		lumora::io::CMissingDataFile::reset();
		Explosion::clearPool();
		WeaponEvents::setRecording(true);
		// The result is thrown away on purpose: the sizes checked later, such as 4 after four
		// spawns, count from here.
		WeaponEvents::takeExplosions();
	}
	// Runs before the world member is destroyed, so the pool lets go of its nodes while their
	// scene still exists.
	void TearDown() override
	{
		Explosion::clearPool();
		WeaponEvents::setRecording(false);
	}
	// Looks only at the first animator. A node without animators gives null, so the caller checks
	// the result before using it.
	static lumora::scene::ITimelineController* timelineOf(lumora::scene::ISceneNode* node)
	{
		return node->getAnimators().empty() ? nullptr : node->getAnimators().front()->getTimelineCtrl();
	}

	skytest::SkyWorld world;
};

TEST_F(ExplosionPool, ThreeShowAtOnceAndAFourthRestartsTheOldestWhichItsEndHides)
{
	Explosion::spawn(0, vector3df(100, 0, 0));
	// After a spawn the index names the slot just used, which later shows that the fourth spawn
	// came back to this one.
	const int first = Explosion::getIndex(0);
	lumora::scene::ISceneNode* oldest = Explosion::getNode(0, first);
	ASSERT_NE(oldest, nullptr);
	EXPECT_EQ(oldest->getParent(), world.root());
	EXPECT_TRUE(oldest->isVisible());
	EXPECT_EQ(oldest->getAbsolutePosition(), vector3df(100, 0, 0));
	lumora::scene::ITimelineController* timeline = timelineOf(oldest);
	ASSERT_NE(timeline, nullptr);
	EXPECT_FALSE(timeline->isLoop());
	// Two updates 100 ms apart put the 200 ms clip past its start, so the later restart has a
	// change to undo.
	timeline->update(1000);
	timeline->update(1100);
	const int midway = timeline->getCurrentTime();
	EXPECT_GT(midway, timeline->getCurrentClipStart());

	Explosion::spawn(0, vector3df(200, 0, 0));
	Explosion::spawn(0, vector3df(300, 0, 0));
	for (int slot = 0; slot < Explosion::kNodesPerKind; ++slot)
	{
		ASSERT_NE(Explosion::getNode(0, slot), nullptr) << slot;
		EXPECT_TRUE(Explosion::getNode(0, slot)->isVisible()) << slot;
	}
	Explosion::spawn(0, vector3df(400, 0, 0));
	EXPECT_EQ(Explosion::getIndex(0), first);
	EXPECT_EQ(Explosion::getNode(0, first), oldest);
	EXPECT_EQ(oldest->getAbsolutePosition(), vector3df(400, 0, 0));
	EXPECT_EQ(timeline->getCurrentTime(), timeline->getCurrentClipStart()) << "restarted";
	EXPECT_EQ(WeaponEvents::takeExplosions().size(), 4u);

	timeline->update(2000);
	// Time 2250 is 50 ms past the end of a 200 ms clip counted from 2000. The timeline does not
	// loop, so the node must be hidden by then.
	timeline->update(2000 + flash_effects::kFlashClipMs + 50);
	EXPECT_FALSE(oldest->isVisible());
}

TEST_F(ExplosionPool, AMissingEffectIsLoggedOnceAndTheExplosionStillCounts)
{
	LogCapture log(lumora::ELL_WARNING);
	Explosion::spawn(1, vector3df(0, 0, 0));
	Explosion::spawn(1, vector3df(0, 0, 0));
	// Counts matching lines, because a plain search of the log could not tell one message from
	// two.
	int lines = 0;
	for (const auto& line : log.lines())
		lines += line.text.find("p_explosion_01") != std::string::npos ? 1 : 0;
	EXPECT_EQ(lines, 1) << log.text();
	for (int slot = 0; slot < Explosion::kNodesPerKind; ++slot)
		EXPECT_EQ(Explosion::getNode(1, slot), nullptr);
	EXPECT_EQ(Explosion::getShakeAmount(), Explosion::kShakeStart);
	EXPECT_EQ(WeaponEvents::takeExplosions().size(), 2u);
}

TEST_F(ExplosionPool, ClearingThePoolTakesItsNodesOutOfTheScene)
{
	Explosion::prepare(0);
	lumora::scene::ISceneNode* node = Explosion::getNode(0, Explosion::getIndex(0));
	ASSERT_NE(node, nullptr);
	EXPECT_FALSE(node->isVisible()) << "prepared hidden";
	const std::size_t before = world.root()->getChildCount();
	Explosion::clearPool();
	// A fall of exactly one shows that prepare(0) had put a single node under the root, not one
	// for each slot.
	EXPECT_EQ(world.root()->getChildCount(), before - 1);
	EXPECT_EQ(Explosion::getIndex(0), 0);
	for (int slot = 0; slot < Explosion::kNodesPerKind; ++slot)
		EXPECT_EQ(Explosion::getNode(0, slot), nullptr);
	Explosion::spawn(0, vector3df(0, 0, 0));
	EXPECT_NE(Explosion::getNode(0, Explosion::getIndex(0)), nullptr) << "built again in the next level";
}
} // namespace

namespace
{
TEST_F(ExplosionPool, UnloadingTheLevelEmptiesThePool)
{
	Explosion::spawn(0, vector3df(0, 0, 0));
	lumora::scene::ISceneNode* node = Explosion::getNode(0, Explosion::getIndex(0));
	ASSERT_NE(node, nullptr);
	// The extra reference keeps the node alive through the unload so that its parent can still be
	// read; the drop at the end balances it.
	node->grab();
	GS3DStuff::UnloadLevel();
	for (int slot = 0; slot < Explosion::kNodesPerKind; ++slot)
		EXPECT_EQ(Explosion::getNode(0, slot), nullptr) << slot;
	EXPECT_EQ(node->getParent(), nullptr) << "out of the scene";
	node->drop();
}
} // namespace
