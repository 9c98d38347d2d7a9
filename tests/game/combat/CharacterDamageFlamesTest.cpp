// The pooled flames that follow a burning character.
#include <gtest/gtest.h>

#include "Game/Characters/Character.h"
#include "Game/World/ModelResource.h"
#include "Game/World/SceneNodeManager.h"
#include "fixtures/ContainerWriterFlash.h"
#include "game/extensions/SkyTestWorld.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"
#include "lumora/os/Timer.h"

namespace characterdamageflamestest
{
using lumora::core::vector3df;

// Burning is timed against this stopped clock; the test moves it on by hand.
constexpr std::int32_t kStart = 30000;

//! A device whose data folder holds a flame model (a small quad with a 200 ms clip).
class CharacterFlames : public ::testing::Test
{
protected:
	// The flame model must be in the data folder before startBurning() asks for it. The character
	// gets its position here too, as the flames are expected to appear at that spot.
	void SetUp() override
	{
		ASSERT_TRUE(world.dir.write("p_fire_00.bdae", flash_effects::muzzleFlashContainer()));
		lumora::os::Timer::stopTimer();
		lumora::os::Timer::setTime(kStart);
		model = new lumora::scene::CEmptySceneNode();
		world.root()->addChild(model);
		who.setSceneNode(model);
		who.setCategory(8);
		who.setFlags(static_cast<std::uint16_t>(who.getFlags() | LevelObject::kFlagDamageable));
		who.setPosition(vector3df(300, 400, 0));
	}
	// The order matters: the flames go back while the pool still exists, and the character lets go
	// of its node before that node is dropped. remove() gives up the parent's reference, drop()
	// the one from new.
	void TearDown() override
	{
		who.releaseFireEffect();
		who.setSceneNode(nullptr);
		model->remove();
		model->drop();
		SceneNodeManager::destroyInstance();
		lumora::os::Timer::startTimer();
	}

	skytest::SkyWorld world;
	lumora::scene::ISceneNode* model = nullptr;
	Character who;
};

TEST_F(CharacterFlames, FlamesLoopAtTheCharacterWhileItBurnsAndGoBackToThePool)
{
	who.startBurning();
	lumora::scene::ISceneNode* flames = who.fireEffectNode;
	ASSERT_NE(flames, nullptr);
	EXPECT_GE(who.fireResource, 0);
	// The flames hang under the root, not under the character's model, so they follow only because
	// updateBurning() moves them.
	EXPECT_EQ(flames->getParent(), world.root());
	EXPECT_TRUE(flames->isVisible());
	EXPECT_EQ(flames->getPosition(), vector3df(300, 400, 0));
	ASSERT_FALSE(flames->getAnimators().empty());
	lumora::scene::ITimelineController* timeline = flames->getAnimators().front()->getTimelineCtrl();
	ASSERT_NE(timeline, nullptr);
	EXPECT_TRUE(timeline->isLoop());

	who.startBurning();
	EXPECT_EQ(who.fireEffectNode, flames) << "catching fire again keeps the flames taken";

	who.setPosition(vector3df(500, 400, 0));
	lumora::os::Timer::setTime(kStart + 100);
	who.updateBurning(16);
	EXPECT_EQ(flames->getPosition(), vector3df(500, 400, 0)) << "the flames follow";
	// The two updates so far pass just 32 ms in all, so it is the clock, now 5001 ms past the
	// start, that ends the burning.
	lumora::os::Timer::setTime(kStart + 5001);
	who.updateBurning(16);
	EXPECT_EQ(who.burning, 0);
	who.updateBurning(16);
	EXPECT_FALSE(flames->isVisible()) << "out, but still held";
	EXPECT_EQ(who.fireEffectNode, flames);

	// Copied first, because releasing resets the character's own index to -1.
	const int resource = who.fireResource;
	const SModelResource* pool = SceneNodeManager::getInstance()->getResource(resource);
	ASSERT_NE(pool, nullptr);
	// Still 1 after two calls of startBurning(): the second took no further node.
	EXPECT_EQ(pool->inUseCount, 1);
	who.releaseFireEffect();
	EXPECT_EQ(who.fireEffectNode, nullptr);
	EXPECT_EQ(who.fireResource, -1);
	EXPECT_EQ(pool->inUseCount, 0) << "the flames went back to the pool";
}

} // namespace characterdamageflamestest
