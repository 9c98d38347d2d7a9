// Paired trigger points: pairing by name, the scene presence by the camera, firing on foot, arming.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Camera/CameraManager.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/PairedTrigger.h"
#include "fixtures/CollectibleRecordWriter.h"
#include "fixtures/LevelObjectWriter.h"
#include "game/support/KeptStoryScripts.h"
#include "game/world/SceneNodeManagerFixture.h"
#include "lumora/scene/CCameraSceneNode.h"

namespace
{
using lumora::core::vector3df;
namespace low = level_object_writer;
namespace cw = collectible_record_writer;

constexpr const char* kMarker = "marker.bdae";

//! The model cache's world (its scene root holds the markers' models), the camera at the origin, a
//! player on foot at the origin and the story scripts up to the one a trigger starts.
class PairedTriggerTest : public ::testing::Test
{
protected:
	PairedTriggerTest() : world({kMarker}) {}

	// The camera and the player are registered before any trigger exists, because a trigger's
	// frame reads both. The player's position is that of the body set as its character, so moving
	// the body moves the player.
	void SetUp() override
	{
		LevelObject::setDevice(world.device);
		LevelObject::resetModelTables();
		camera = new lumora::scene::CCameraSceneNode(-1, vector3df(0, 0, 0), vector3df(0, 1, 0));
		CameraManager::getInstance()->camera = camera;
		player.setCharacter(&body);
		Player::currentPlayer = &player;
	}
	// The triggers are destroyed first, while the device and the scene that hold their models are
	// still there.
	void TearDown() override
	{
		triggers.clear();
		Player::currentPlayer = nullptr;
		CameraManager::destroyInstance();
		camera->drop();
		LevelObject::resetModelTables();
		LevelObject::setDevice(nullptr);
	}

	//! A trigger of its own model at (x, y, 0), initialised from its record as the factory does.
	PairedTrigger& make(const char* name, float x, float y, int radius)
	{
		SLevelObjectRecord record;
		record.type = 22;
		record.name = name;
		record.flags = LevelObject::kFlagEnabled | LevelObject::kFlagShown;
		record.listKind = 1;
		record.model = std::string("./") + kMarker;
		record.x = x;
		record.y = y;
		STriggerRecord tail;
		// The radius is the fifth value of the trigger's tail.
		tail.values[4] = radius;
		triggers.push_back(std::make_unique<PairedTrigger>());
		triggers.back()->initFromData(record, tail);
		return *triggers.back();
	}

	void stand(float x, float y) { body.setPosition(vector3df(x, y, 0)); }
	void placeCamera(float x, float y)
	{
		camera->setPosition(vector3df(x, y, 0));
		// The camera's absolute position is updated by hand, since no scene is drawn here to carry
		// the new place over.
		camera->updateAbsolutePosition(false);
	}
	// Looks for the trigger's own node among the direct children of the scene root, so it tests
	// the real scene and not the trigger's record of it, which isInScene gives.
	bool underRoot(const PairedTrigger& trigger) const
	{
		for (const lumora::scene::ISceneNode* child : world.root()->getChildren())
			if (child == trigger.getSceneNode())
				return true;
		return false;
	}

	scenenodecache::CacheWorld world;
	lumora::scene::CCameraSceneNode* camera = nullptr;
	LevelObject body;
	Player player;
	//! A firing trigger starts story script 106.
	KeptStoryScripts scripts{107};
	std::vector<std::unique_ptr<PairedTrigger>> triggers;
};

// Two names pair when they have the same length and differ in one place only, the third character
// from the end.
TEST_F(PairedTriggerTest, NamesPairWhenTheyDifferExactlyAtTheThirdCharacterFromTheEnd)
{
	struct SCase
	{
		const char* first;
		const char* second;
		bool pair;
	};
	// "Tram_Stop_a01" and "Tram_Stop_b02" fail because the last character differs too, and
	// "Tram_Stqp_b01" because of an earlier one. Three characters, as in "a01", are the shortest
	// that can pair.
	const SCase cases[] = {
		{"Tram_Stop_a01", "Tram_Stop_b01", true}, {"Tram_Stop_a01", "Tram_Stop_a02", false},
		{"Tram_Stop_a01", "Tram_Stop_a01", false}, {"Tram_Stop_a01", "Tram_Stop_b02", false},
		{"Tram_Stop_a01", "Tram_Stop_ab01", false}, {"Tram_Stop_a01", "Tram_Stqp_b01", false},
		{"a01", "b01", true}, {"ab", "ac", false}, {"a", "b", false}, {"", "", false}, {nullptr, "b01", false},
	};
	for (const SCase& c : cases)
	{
		// Only the first name can be null in this table, and a std::string must not be made from a
		// null pointer.
		SCOPED_TRACE(std::string(c.first != nullptr ? c.first : "(null)") + " " + c.second);
		EXPECT_EQ(PairedTrigger::namesPair(c.first, c.second), c.pair);
	}
}

// The list of live triggers is shared by the whole program, so the counts are taken relative to
// what was there before.
TEST_F(PairedTriggerTest, PairingFindsPartnersAndDestroyingOneRemovesOnlyItself)
{
	const int before = PairedTrigger::liveCount();
	// The stops are made so that each partner has a near twin, a01 against a02, which must not be
	// mistaken for it.
	PairedTrigger& a = make("Tram_Stop_a01", 0, 0, 150);
	PairedTrigger& b = make("Tram_Stop_b01", 15000, 0, 150);
	PairedTrigger& c = make("Tram_Stop_a02", 0, 500, 150);
	PairedTrigger& d = make("Tram_Stop_b02", 15000, 500, 150);
	PairedTrigger::pairAll();
	EXPECT_EQ(a.getPartner(), &b);
	EXPECT_EQ(b.getPartner(), &a);
	EXPECT_EQ(c.getPartner(), &d);
	EXPECT_EQ(d.getPartner(), &c);
	EXPECT_EQ(PairedTrigger::liveCount(), before + 4);

	// Resetting the entry destroys b but keeps its slot, so the other references stay valid. From
	// here b itself must not be used.
	triggers[1].reset(); // b
	EXPECT_EQ(PairedTrigger::liveCount(), before + 3);
	EXPECT_EQ(a.getPartner(), nullptr) << "the partner that went is forgotten";
	EXPECT_EQ(c.getPartner(), &d);
	// Pairing again walks the list after a removal, which would show an entry left behind or one
	// lost with b.
	PairedTrigger::pairAll();
	EXPECT_EQ(d.getPartner(), &c) << "the others stay listed and paired";
}

// Follows one player through three states inside the radius: driving, climbing out and on foot.
// Only the last may fire the trigger.
TEST_F(PairedTriggerTest, InACarNothingFiresAndLeavingTheCarInsideFiresOnce)
{
	PairedTrigger& a = make("Tram_Stop_a01", 0, 0, 150);
	PairedTrigger& b = make("Tram_Stop_b01", 15000, 0, 150);
	PairedTrigger::pairAll();
	LevelObject car;
	player.currentVehicle = &car;
	player.flags = Player::kInVehicleFlag;
	// 100 is inside the radius of 150, so the vehicle alone is what holds the trigger back.
	stand(100, 0);
	player.hasDestination = 1; // a walk a firing trigger stops
	for (int frame = 0; frame < 5; ++frame)
		a.updateFrame(16);
	EXPECT_EQ(player.getTransferTarget(), nullptr);
	EXPECT_EQ(player.hasDestination, 1);
	EXPECT_TRUE(a.isArmed());

	// The transition flag replaces the vehicle flag while the vehicle pointer stays set, as in the
	// moment between seat and street.
	player.flags = PairedTrigger::kTransitionFlag; // out of the seat, still climbing out
	a.updateFrame(16);
	EXPECT_EQ(player.getTransferTarget(), nullptr);
	EXPECT_EQ(player.hasDestination, 1);

	player.flags = 0;
	player.currentVehicle = nullptr;
	// The first of these frames fires and disarms the trigger, so the four that follow must do
	// nothing.
	for (int frame = 0; frame < 5; ++frame)
		a.updateFrame(16);
	EXPECT_EQ(scripts.running(), std::vector<int>{106}) << "story script 106 and no other";
	EXPECT_EQ(player.hasDestination, 0) << "the player is stopped";
	EXPECT_EQ(player.getTransferTarget(), &b);
	EXPECT_FALSE(a.isArmed());
	// The transfer takes the player to the partner, which would send the player straight back if
	// it were still armed.
	EXPECT_FALSE(b.isArmed()) << "the partner is disarmed while the player stands inside";
}

// One trigger is stepped through a walk, so each step starts from the armed state the last one
// left.
TEST_F(PairedTriggerTest, LeavingTheRadiusOrStandingExactlyOnTheTriggerArmsItAgain)
{
	PairedTrigger& a = make("Tram_Stop_a01", 0, 0, 150);
	struct SStep
	{
		float x;
		bool fires;
		bool armedAfter;
	};
	// 149 inside, 150 outside (the radius is exclusive), 0 on the trigger itself.
	const SStep steps[] = {{149, true, false}, {100, false, false}, {150, false, true}, {10, true, false},
						   {0, false, true},   {1, true, false}};
	for (const SStep& step : steps)
	{
		SCOPED_TRACE(step.x);
		stand(step.x, 0);
		// Scripts started by an earlier step are stopped, so a running script can only come from
		// this one.
		scripts.stopAll();
		a.updateFrame(16);
		EXPECT_EQ(scripts.running(), step.fires ? std::vector<int>{106} : std::vector<int>{});
		EXPECT_EQ(a.isArmed(), step.armedAfter);
	}
}

// The player stands within the radius from start to end, so whether the trigger fires depends on
// the camera alone.
TEST_F(PairedTriggerTest, OnlyTriggersNearTheCameraAreInTheSceneAndFire)
{
	PairedTrigger& far = make("Tram_Stop_a01", 6000, 0, 150);
	EXPECT_FALSE(underRoot(far)) << "out of the scene from the start";
	// The player is 100 from the trigger and the camera, still at the origin, is 6000 from it.
	stand(6000, 100);
	for (int frame = 0; frame < 3; ++frame)
		far.updateFrame(16);
	EXPECT_FALSE(underRoot(far));
	EXPECT_FALSE(far.isInScene());
	EXPECT_EQ(scripts.running(), std::vector<int>{});

	struct SStep
	{
		float cameraX;
		bool inScene;
	};
	// With the trigger at x 6000, the cameras at 1000 and 11000 are exactly 5000 away and count as
	// near, and the other two are just beyond.
	const SStep steps[] = {{1000.0f, true}, {999.99f, false}, {11000.0f, true}, {11000.5f, false}};
	int fired = 0;
	for (const SStep& step : steps)
	{
		SCOPED_TRACE(step.cameraX);
		placeCamera(step.cameraX, 0);
		scripts.stopAll();
		far.updateFrame(16);
		fired += scripts[106].isStarted() ? 1 : 0;
		EXPECT_EQ(underRoot(far), step.inScene);
		EXPECT_EQ(far.isInScene(), step.inScene);
	}
	// The third step brings the trigger back into the scene, but the player has not left the
	// radius since it fired, so it is still disarmed.
	EXPECT_EQ(fired, 1) << "fired once, while it was in the scene";
}

TEST_F(PairedTriggerTest, ARadiusBelowOneNeverFires)
{
	// Negative radii would fire if squares were compared: for -5 at x 3, 9 is less than 25. The
	// square of -100000 does not even fit in 32 bits.
	for (int radius : {0, -5, -100000})
	{
		SCOPED_TRACE(radius);
		PairedTrigger& odd = make("Odd_Stop_a01", 0, 0, radius);
		// x is kept off 0, since standing exactly on a trigger does not fire it whatever the
		// radius.
		for (float x : {1.0f, 3.0f, 50.0f})
		{
			stand(x, 0);
			odd.updateFrame(16);
		}
		EXPECT_EQ(scripts.running(), std::vector<int>{});
		EXPECT_TRUE(odd.isArmed());
	}
}

// The two stops lie in separate files, so they can only find each other if pairing runs after each
// load and covers the triggers loaded earlier.
TEST_F(PairedTriggerTest, TheFactoryBuildsTriggersAndPickupsAndPairsAfterEachLevelFile)
{
	// In the device's data folder: the level files are read through it.
	TempDir& dir = world.dir;
	low::SHead stop;
	stop.Type = 22;
	stop.ListKind = 1;
	stop.Flags = LevelObject::kFlagEnabled;
	stop.Model = std::string("./") + kMarker;
	low::STrigger tail;
	tail.Radius = 150;
	low::SHead money;
	money.Type = 24;
	money.Name = "Money_01";
	money.ListKind = 1;
	money.Flags = LevelObject::kFlagEnabled;
	cw::SPickup value;
	value.Value = 100;
	value.RechargeMs = 30000;
	stop.Name = "Tram_Stop_a01";
	const std::string first = low::entries({low::trigger(stop, tail), cw::collectible(money, value)});
	// The same head is used again: the first file's bytes are already built, so the new name and
	// place affect only the second.
	stop.Name = "Tram_Stop_b01";
	stop.Position[0] = 15000.0f;
	const std::string second = low::entries({low::trigger(stop, tail)});
	ASSERT_TRUE(dir.write("first.bin", first));
	ASSERT_TRUE(dir.write("second.bin", second));

	GameObjectManager* manager = GameObjectManager::createInstance();
	ASSERT_TRUE(manager->loadLevelObjects("./first.bin"));
	auto* a = dynamic_cast<PairedTrigger*>(manager->findObjectByName("Tram_Stop_a01"));
	ASSERT_NE(a, nullptr);
	EXPECT_EQ(a->getRadius(), 150);
	// Its partner is not loaded yet, so the stop has to stand alone without failing the load.
	EXPECT_EQ(a->getPartner(), nullptr);
	EXPECT_NE(manager->findObjectByName("Money_01"), nullptr);
	ASSERT_TRUE(manager->loadLevelObjects("./second.bin"));
	auto* b = dynamic_cast<PairedTrigger*>(manager->findObjectByName("Tram_Stop_b01"));
	ASSERT_NE(b, nullptr);
	// The first stop, made by the earlier load, gets its partner now.
	EXPECT_EQ(a->getPartner(), b);
	EXPECT_EQ(b->getPartner(), a);
	EXPECT_EQ(a->ownerList, &manager->getList(GameObjectManager::kAlwaysUpdated));
	// The manager destroys the objects it made before TearDown takes away the device and the
	// camera.
	GameObjectManager::destroyInstance();
}
} // namespace
