// A collectible's pooled model and glow: the glow dummy found in each instance, the glow placed at
// it, both given back when the pickup is hidden or taken.
#include <string>

#include <gtest/gtest.h>

#include "Game/LumoraExtensions/CustomBillboardSceneNode.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Player/Player.h"
#include "Game/World/Collectible.h"
#include "Game/World/CollectibleRecord.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectRecords.h"
#include "fixtures/ContainerWriter.h"
#include "game/world/SceneNodeManagerFixture.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/ISceneNode.h"

namespace
{
using lumora::core::vector3df;

//! A model of a top node and, unless the dummy is empty, a dummy node that high above the origin.
std::string pickupContainer(const char* dummyName, float height)
{
	// The lambda fills the visual scene while the container is being written, so both arguments
	// must outlive only this call. The dummy is a sibling of the body and not its child, so its
	// height counts from the scene's origin.
	return writeContainer([&](ContainerWriter&, ColladaWriter& c) {
		ColladaWriter::SNode body;
		body.Uid = body.Name = "pickup-node";
		ColladaWriter::SNode dummy;
		dummy.Uid = dummy.Name = dummyName;
		dummy.Position[2] = height;
		// The empty name is the switch for a model that has no dummy node at all, not one with a
		// nameless dummy.
		if (dummyName[0] != '\0')
			c.addVisualScene("scene", {body, dummy});
		else
			c.addVisualScene("scene", {body});
		c.addSceneInstance("#scene");
	});
}

// Each test gets a model cache over a temporary folder, a manager for the pickups and a camera at
// the origin. The pickups take their models and glows from the cache, so the cache world has to
// outlive the manager.
class CollectibleGlowTest : public ::testing::Test
{
protected:
	CollectibleGlowTest() : world({"sfx_glow_collectible.bdae", "sfx_glow_badge.bdae"}) {}

	void SetUp() override
	{
		ASSERT_TRUE(world.dir.write("money.bdae", pickupContainer(Collectible::kGlowDummy, 300.0f)));
		ASSERT_TRUE(world.dir.write("badge.bdae", pickupContainer(Collectible::kBadgeGlowDummy, 300.0f)));
		ASSERT_TRUE(world.dir.write("plain.bdae", pickupContainer("", 0.0f)));
		// Taking a pickup saves the game: into the test's own folder, not the working one.
		world.device->Roots.SetHomeDir(world.dir.path().c_str());
		// The device is set and the model tables emptied before any pickup exists, so no model
		// entry from an earlier test is reused with this device.
		LevelObject::setDevice(world.device);
		LevelObject::resetModelTables();
		manager = GameObjectManager::createInstance();
		// The fixture holds the reference that new gives it and drops it in TearDown, after the
		// camera manager is gone.
		camera = new lumora::scene::CCameraSceneNode(-1, vector3df(0, 0, 0), vector3df(0, 1, 0));
		CameraManager::getInstance()->camera = camera;
	}
	void TearDown() override
	{
		// The manager goes first, so that its remaining pickups are destroyed while the camera,
		// the tables and the device are still in place.
		GameObjectManager::destroyInstance();
		CameraManager::destroyInstance();
		camera->drop();
		LevelObject::resetModelTables();
		LevelObject::setDevice(nullptr);
	}

	//! A pooled pickup of the model at (x, 0, 0), made as the factory makes it.
	Collectible* make(int metatype, const char* model, float x)
	{
		SLevelObjectRecord record;
		record.type = 24;
		record.name = "Pickup_01";
		record.flags = LevelObject::kFlagEnabled | LevelObject::kFlagPooledModel;
		record.listKind = 1;
		record.model = model;
		record.preloadCount = 1;
		record.x = x;
		SCollectibleRecord tail;
		tail.kind = Collectible::kMoney;
		tail.value = 10;
		tail.rechargeTime = 1000;
		auto* pickup = new Collectible();
		pickup->setMetatype(metatype);
		pickup->initFromRecord(record, tail);
		pickup->update();
		manager->addObject(pickup, GameObjectManager::kAlwaysUpdated);
		return pickup;
	}

	// Finds which file a glow came from by looking through the instances of each cached resource
	// for the one whose node is the pickup's glow. It gives an empty string when no instance
	// matches, which then fails the name check.
	std::string glowFile(const Collectible& pickup) const
	{
		for (int index = 0; index < world.cache->getResourceCount(); ++index)
			for (const SModelInstance* instance : world.cache->getResource(index)->instances)
				if (instance->node == pickup.getGlowNode())
					return world.cache->getResource(index)->fileName;
		return "";
	}

	scenenodecache::CacheWorld world;
	GameObjectManager* manager = nullptr;
	lumora::scene::CCameraSceneNode* camera = nullptr;
};

// Each case goes through the whole life of a pooled glow: shown near the camera, given back when
// the camera is far, shown again, and given back when the pickup is taken.
TEST_F(CollectibleGlowTest, TheGlowSitsAtTheModelsDummyAndGoesWithTheModel)
{
	struct SCase
	{
		int metatype;
		const char* model;
		const char* glow;
		bool placed;
	};
	// The metatype decides the glow file and the model decides its place. The plain model has no
	// dummy, so a glow must still appear, but its position is left unchecked.
	const SCase cases[] = {{32, "./money.bdae", "sfx_glow_collectible.bdae", true},
						   {23, "./badge.bdae", "sfx_glow_badge.bdae", true},
						   {34, "./plain.bdae", "sfx_glow_badge.bdae", false}};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.model);
		Collectible* pickup = make(c.metatype, c.model, 1000.0f);
		pickup->updateFrame(16);
		ASSERT_NE(pickup->getSceneNode(), nullptr);
		lumora::scene::ISceneNode* glow = pickup->getGlowNode();
		ASSERT_NE(glow, nullptr);
		EXPECT_TRUE(glow->isVisible());
		EXPECT_NE(dynamic_cast<CustomBillboardSceneNode*>(glow), nullptr) << "the glow faces the camera";
		EXPECT_NE(glowFile(*pickup).find(c.glow), std::string::npos) << glowFile(*pickup);
		if (c.placed)
		{
			// The expected place adds the pickup's x of 1000 to the dummy's height of 300.
			EXPECT_EQ(glow->getAbsolutePosition(), vector3df(1000.0f, 0.0f, 300.0f));
		}

		// The pickup at 1000 is now 6000 from the camera, which is out of range. The absolute
		// position is updated by hand because no scene is drawn here to do it.
		camera->setPosition(vector3df(7000.0f, 0.0f, 0.0f));
		camera->updateAbsolutePosition(false);
		pickup->updateFrame(16);
		EXPECT_EQ(pickup->getGlowNode(), nullptr);
		EXPECT_EQ(pickup->getSceneNode(), nullptr);
		// The old pointer is still valid here because the node goes back to the pool and is not
		// deleted.
		EXPECT_FALSE(glow->isVisible()) << "given back hidden";

		camera->setPosition(vector3df(0.0f, 0.0f, 0.0f));
		camera->updateAbsolutePosition(false);
		pickup->updateFrame(16);
		ASSERT_NE(pickup->getGlowNode(), nullptr) << "shown again with a glow";
		// Taking needs a current player. This one lives only for the iteration, so the global
		// pointer is cleared before it goes out of scope.
		Player player;
		Player::currentPlayer = &player;
		EXPECT_TRUE(pickup->tryCollect());
		Player::currentPlayer = nullptr;
		EXPECT_EQ(pickup->getGlowNode(), nullptr);
		manager->destroyObject(pickup);
	}
}
} // namespace
