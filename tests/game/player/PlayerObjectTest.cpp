/*
 * Builds players directly or from record bytes made in memory, and checks their money, armour,
 * statistics, outfits, stored position, change of current player and kill reports. The fixture
 * makes the physics world before each test body and destroys it afterwards, when the players on
 * the body's stack are already gone. Player's static pointers and the story, behaviour and
 * wanted-level singletons outlive a test, so the tests and TearDown reset what they touch. Where a
 * counter may already hold something, a test reads it first and compares against that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Game/AI/Behavior.h"
#include "Game/AI/BehaviorManager.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/AI/NPC.h"
#include "Game/Player/Player.h"
#include "Game/Story/StoryManager.h"
#include "Game/Vehicles/Car.h"
#include "Game/HUD/Elements/Map.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/World/ObjectRecordReader.h"
#include "Game/World/ObjectRecords.h"
#include "Game/World/PhysicAttributes.h"
#include "StateMachine/HierarchicalStateMachine.h"
#include "fixtures/BehaviorWriter.h"
#include "fixtures/CharacterRecordWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/MayhemWriter.h"
#include "fixtures/TempDir.h"
#include "game/support/RecordedCalls.h"
#include "game/support/SavesAsked.h"
#include "game/support/StatTable.h"
#include "physics/b2Body.h"
#include "physics/b2CircleShape.h"
#include "physics/b2Shape.h"
#include "physics/b2World.h"

namespace playerobjecttest
{
using lumora::core::vector3df;
namespace low = level_object_writer;

//! A physics world for the players' discs, and no current player left behind.
class PlayerObject : public ::testing::Test
{
protected:
	void SetUp() override { PhysicAttributes::createWorld(); }
	void TearDown() override
	{
		// Constructing a player makes it current, and a player on the test's stack has been
		// destroyed by the time TearDown runs, so neither pointer may carry over into the next
		// test.
		Player::currentPlayer = nullptr;
		Player::mainPlayer = nullptr;
		PhysicAttributes::destroyWorld();
	}
};

//! Reads a writer-made player record into the player: the tail, then the head's initialisation.
bool load(Player& player, const low::SPlayer& tail)
{
	low::SHead head;
	head.Type = Player::kObjectType;
	head.Name = "Velko_00";
	const std::string bytes = low::player(head, tail);
	// The reader works on the string's own buffer, so bytes has to stay alive and unchanged until
	// both reads are done.
	ObjectRecordReader reader(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
							  "objects_test.bin", 0);
	SLevelObjectRecord record;
	// The order matters: reading the head moves the reader on to the player's tail. If the head
	// fails, the tail is not attempted, and a refused record never reaches initFromData.
	if (!record.read(reader) || !player.readRecord(reader))
		return false;
	player.initFromData(record);
	return true;
}

TEST_F(PlayerObject, ANewPlayerHasItsCashHealthWeaponAndDisc)
{
	Player player;
	ASSERT_TRUE(load(player, low::SPlayer{}));
	EXPECT_EQ(Player::currentPlayer, &player) << "every new player is current";
	EXPECT_EQ(player.getMoney(), 10000);
	EXPECT_EQ(player.getHealth(), 300);
	EXPECT_EQ(player.getMaxHealth(), 300);
	EXPECT_EQ(player.armour, 0);
	EXPECT_EQ(player.getOutfit(), 0);
	EXPECT_EQ(player.getInventory()->currentIndex, 1);
	ASSERT_NE(player.getWeapon(), nullptr);
	EXPECT_EQ(player.getWeapon()->getType(), 1) << "the fists";
	// Being current and having gone through makeCurrent are two different states. The constructor
	// sets only the pointer; the endless ammunition ends when makeCurrent runs.
	EXPECT_TRUE(player.hasInfiniteAmmo()) << "until it is made current";
	EXPECT_EQ(player.getCategory(), Player::kObjectType);

	physics::b2Body* body = player.getPhysicsBody();
	ASSERT_NE(body, nullptr);
	physics::b2Shape* shape = body->GetShapeList();
	ASSERT_NE(shape, nullptr);
	// The body's shapes form a linked list, so a null next pointer proves that the first shape is
	// the only one.
	EXPECT_EQ(shape->GetNext(), nullptr) << "one disc";
	EXPECT_EQ(shape->GetType(), physics::e_circleShape);
	EXPECT_NEAR(static_cast<physics::b2CircleShape*>(shape)->GetRadius(), 0.3f, 1e-6f);
	EXPECT_EQ(shape->GetFilterData().categoryBits, 2);
	EXPECT_NEAR(body->GetMass(), 0.01f, 1e-6f);
}

TEST_F(PlayerObject, RecordValuesOutsideTheirTablesTakeTheDefaults)
{
	// The fallbacks differ: an unknown animation set becomes 0, a usable index, while an unknown
	// behaviour or sound row becomes -1. Each replacement is also logged with the rejected value,
	// and the record as a whole is still accepted.
	low::SPlayer tail;
	tail.AnimationSet = 999;
	tail.Behaviour = -7;
	tail.SoundRow = 55;
	Player player;
	LogCapture log(lumora::ELL_WARNING);
	ASSERT_TRUE(load(player, tail));
	EXPECT_EQ(player.recordValues.animationSet, 0);
	EXPECT_EQ(player.recordValues.behaviour, -1);
	EXPECT_EQ(player.sfxRow, -1);
	EXPECT_TRUE(log.contains("animation set 999"));
	EXPECT_TRUE(log.contains("behaviour -7"));
	EXPECT_TRUE(log.contains("sound row 55"));

	// A record cut short is refused.
	low::SHead head;
	head.Type = Player::kObjectType;
	const std::string bytes = low::player(head, low::SPlayer{});
	// Six bytes off the end leave the head whole, so record.read succeeds and the failure has to
	// come from the player's own tail.
	const int cut = static_cast<int>(bytes.size()) - 6;
	ObjectRecordReader reader(reinterpret_cast<const unsigned char*>(bytes.data()), cut, "objects_test.bin", 3);
	SLevelObjectRecord record;
	ASSERT_TRUE(record.read(reader));
	Player other;
	EXPECT_FALSE(other.readRecord(reader));
}

TEST_F(PlayerObject, MoneyFollowsTheUnlimitedFlag)
{
	Player player;
	// With the flag set, cash can grow but not shrink through these calls: setMoney keeps the
	// larger value, and addMoney and spendMoney ignore a loss. The balance runs 10000, 10000,
	// 10000, 20000, 20000, and then 20005, because spending -5 adds 5.
	player.setUnlimitedMoney(true);
	StatTable stats;
	{
		player.spendMoney(500);
		EXPECT_EQ(player.getMoney(), 10000);
		EXPECT_EQ(stats.value(StatTable::kMoneySpent), 0) << "nothing reported";
		player.setMoney(10);
		EXPECT_EQ(player.getMoney(), 10000) << "the larger stays";
		player.setMoney(20000);
		EXPECT_EQ(player.getMoney(), 20000);
		player.addMoney(-5);
		EXPECT_EQ(player.getMoney(), 20000);
		player.spendMoney(-5);
		EXPECT_EQ(player.getMoney(), 20005) << "a negative spending is still a gain";
	}
	player.setUnlimitedMoney(false);
	player.setMoney(500);
	// The statistic is read again here so that the check below measures only the next spending.
	// Asking for 800 with 500 in hand takes and reports 500, not 800.
	const int spent = stats.value(StatTable::kMoneySpent);
	player.spendMoney(800);
	EXPECT_EQ(player.getMoney(), 0);
	EXPECT_EQ(stats.value(StatTable::kMoneySpent), spent + 500) << "cut to the cash";

	LogCapture log(lumora::ELL_WARNING);
	// Unlike a spending, a saved amount comes from outside the game's own arithmetic, so a
	// negative one is raised to 0 and logged.
	player.setMoneyFromSave(-40);
	EXPECT_EQ(player.getMoney(), 0);
	EXPECT_TRUE(log.contains("below 0"));
}

TEST_F(PlayerObject, ArmourAndHealthAreCapped)
{
	Player player;
	// Both sums overshoot their caps: 150 + 150 = 300 armour stops at 200, and 250 + 100 = 350
	// health stops at 300.
	player.addArmour(150);
	player.addArmour(150);
	EXPECT_EQ(player.armour, 200);
	player.health = 250;
	player.addHealth(100);
	EXPECT_EQ(player.health, 300);
}

TEST_F(PlayerObject, StatisticsCountersReportWholeUnits)
{
	Player player;
	StatTable stats;
	// A flush reports whole hundreds and throws the rest away: 99 gives 0, 250.7 gives 2 and 300
	// gives 3. The 2 also shows that the earlier 99 was not carried over, since 349.7 would have
	// given 3.
	player.addStatA(99.0f);
	player.flushStatA();
	EXPECT_EQ(stats.value(StatTable::kJump), 0);
	EXPECT_EQ(player.recordCounterA, 0) << "cleared in every case";
	player.addStatA(250.7f);
	player.flushStatA();
	EXPECT_EQ(stats.value(StatTable::kJump), 2);
	player.addStatB(300.0f);
	player.flushStatB();
	EXPECT_EQ(stats.value(StatTable::kDrift), 3);

	// The sum is cut to an integer after each call, so 0 + 0.5 becomes 0 again ten times over.
	// Steps shorter than one unit are lost rather than saved up.
	for (int i = 0; i < 10; ++i)
		player.addDistanceStat(0.5f, 0);
	EXPECT_EQ(player.distanceCounters[0], 0) << "0.5 never grows the truncated sum";
	// One unit short of the limit: 99999 + 1 = 100000 reports a single flying-distance unit and
	// starts the counter again from 0.
	player.distanceCounters[2] = 99999;
	player.addDistanceStat(1.0f, 2);
	EXPECT_EQ(player.distanceCounters[2], 0);
	EXPECT_EQ(stats.value(StatTable::kFlyingDistance), 1);
	player.addDistanceStat(5.0f, 4);
	player.addDistanceStat(5.0f, -1);
	EXPECT_EQ(player.distanceCounters[0] + player.distanceCounters[1] + player.distanceCounters[3], 0)
		<< "other kinds are ignored";
}

TEST_F(PlayerObject, OutfitsSwitchOnlyToAnotherKnownIndex)
{
	Player player;
	player.setOutfit(0, false);
	// The recorders start only after the first setOutfit, so anything that call did is not counted
	// below.
	RecordedCalls calls;
	SavesAsked saves;
	player.setOutfit(0, true);
	EXPECT_TRUE(calls.calls.empty()) << "the current index does nothing";
	EXPECT_EQ(saves.count(), 0);

	LogCapture log(lumora::ELL_WARNING);
	// Indices 2 and -1 lie just outside the two known outfits, 0 and 1. Each is refused with a
	// warning of its own, and the outfit, the recorded calls and the saves stay as they were.
	player.setOutfit(2, true);
	player.setOutfit(-1, true);
	EXPECT_EQ(player.getOutfit(), 0);
	EXPECT_EQ(log.count(lumora::ELL_WARNING), 2u);
	EXPECT_TRUE(calls.calls.empty());
	EXPECT_EQ(saves.count(), 0);

	// The second argument decides whether a save is asked for: true brings the count to 1, and the
	// later false leaves it there. The map image follows the outfit in both cases.
	player.setOutfit(1, true);
	EXPECT_EQ(player.getOutfit(), 1);
	EXPECT_EQ(Map::getInstance()->getMapImage(), Map::kPrisonMap);
	EXPECT_EQ(saves.count(), 1);
	player.setOutfit(0, false);
	EXPECT_EQ(Map::getInstance()->getMapImage(), Map::kCityMap);
	EXPECT_EQ(saves.count(), 1);
}

TEST_F(PlayerObject, AnOutfitChangeAsksAfterTheStoryWithoutMakingOne)
{
	// The story, once made, listens to vehicle events: a player loaded outside a level must not
	// leave one behind for whatever comes next.
	StoryManager::destroyInstance();
	Player player;
	player.setOutfit(0, false);
	// The change from 0 to 1 is a real one, so it runs past the early exit for the current index
	// and reaches the part that asks after the story.
	player.setOutfit(1, false);
	EXPECT_EQ(player.getOutfit(), 1);
	EXPECT_EQ(StoryManager::peekInstance(), nullptr);
}

TEST_F(PlayerObject, ARestoredPositionLiftsTheDrivenVehicle)
{
	Player player;
	player.setPosition(vector3df(100.0f, 200.0f, 0.0f));
	// Without a stored position the restore is a no-op, so it can be called without checking
	// first.
	player.restorePosition();
	EXPECT_EQ(player.getPosition(), vector3df(100.0f, 200.0f, 0.0f)) << "nothing stored: nothing moves";
	player.storePosition();
	EXPECT_EQ(player.storedPositionValid, 1);

	Car car;
	car.setPosition(vector3df(900.0f, 900.0f, 0.0f));
	player.setVehicle(&car);
	// The restore moves the car only because the player has both a vehicle and the driver flag.
	// The car takes the stored x and y and ends 500 above the stored height, 0 + 500.
	player.flags |= Character::kDriverFlag;
	player.restorePosition();
	EXPECT_EQ(car.getPosition(), vector3df(100.0f, 200.0f, 500.0f));
	// A stored position serves once: restoring it clears the valid mark.
	EXPECT_EQ(player.storedPositionValid, 0);
	// The car was declared after the player and is destroyed first, so the link has to be undone
	// here or the player's destructor would run with a pointer to a dead car.
	player.flags &= ~Character::kDriverFlag;
	player.setVehicle(nullptr);
}

TEST_F(PlayerObject, AReplacedPlayerTurnsAggressiveWithInfiniteAmmunition)
{
	TempDir dir;
	// Behaviours are looked up by name, so these spellings must match the ones the game asks for,
	// "Agressive_noPath" included.
	std::vector<behavior_writer::SBehavior> behaviours(3);
	behaviours[0].Name = "Player";
	behaviours[1].Name = "Civilian";
	behaviours[2].Name = "Agressive_noPath";
	dir.write("Behaviors_pyarray.bin", behavior_writer::file(behaviours));
	BehaviorManager::destroy();
	ASSERT_NE(BehaviorManager::load(dir.file("Behaviors_pyarray.bin").c_str()), nullptr);

	Player first;
	first.makeCurrent();
	EXPECT_FALSE(first.hasInfiniteAmmo());
	EXPECT_EQ(first.getStateMachine()->GetRootState(), BehaviorManager::getNamedBehavior(ENB_PLAYER));
	Player second;
	// Constructing second has already made it current. Pointing back at first gives makeCurrent a
	// different player to replace, which is what turns that one aggressive.
	Player::currentPlayer = &first;
	second.makeCurrent();
	EXPECT_EQ(Player::currentPlayer, &second);
	EXPECT_EQ(first.getStateMachine()->GetRootState(), BehaviorManager::getNamedBehavior(ENB_AGGRESSIVE_NO_PATH));
	// Guards the comparison above, which would also hold if both sides were null.
	EXPECT_NE(BehaviorManager::getNamedBehavior(ENB_AGGRESSIVE_NO_PATH), nullptr);
	EXPECT_TRUE(first.hasInfiniteAmmo());
	EXPECT_EQ(first.coverWanted, 0);
	EXPECT_FALSE(second.hasInfiniteAmmo());
	EXPECT_EQ(second.coverWanted, 1);
	BehaviorManager::destroy();
}

TEST_F(PlayerObject, DeletingTheCurrentPlayerClearsBothGlobals)
{
	// The count is taken as a baseline, so bodies the world already holds do not matter.
	const int bodies = PhysicAttributes::world()->GetBodyCount();
	// The player has to come from the heap, because deleteCurrentPlayer deletes it.
	auto* player = new Player();
	EXPECT_EQ(PhysicAttributes::world()->GetBodyCount(), bodies + 1);
	Player::mainPlayer = player;
	Player::deleteCurrentPlayer();
	EXPECT_EQ(Player::currentPlayer, nullptr);
	EXPECT_EQ(Player::mainPlayer, nullptr);
	EXPECT_EQ(PhysicAttributes::world()->GetBodyCount(), bodies) << "the disc went with it";
}
TEST_F(PlayerObject, OnlyUnnamedAmbientVictimsRaiseCrimes)
{
	TempDir dir;
	dir.write("Mayhem.gmap", mayhem_writer::file(mayhem_writer::uniform(10)));
	WantedLevelManager* wanted = WantedLevelManager::getInstance();
	Player player;
	ASSERT_TRUE(wanted->load(dir.file("Mayhem.gmap").c_str()));
	struct SCase
	{
		const char* Name;
		int Metatype;
		std::uint16_t Flags;
		bool Crime;
	};
	// A crime needs an unnamed victim, flag 0x80 and a fitting metatype together. Rows two and
	// three each take one condition away from the first; the last two change the metatype, where
	// 59 counts and 4 does not.
	const SCase cases[] = {
		{nullptr, 2, 0x80, true},      {"Rosa_01", 2, 0x80, false}, {nullptr, 2, 0x00, false},
		{nullptr, 59, 0x80, true},     {nullptr, 4, 0x80, false},
	};
	for (const SCase& c : cases)
	{
		NPC victim;
		victim.setCategory(NPC::kObjectType);
		victim.setMetatype(c.Metatype);
		if (c.Name != nullptr)
			victim.setName(c.Name);
		victim.setFlags(c.Flags);
		RecordedCalls calls;
		// Points are cleared for each case, so an earlier crime cannot hide or imitate a change in
		// this one.
		wanted->clear();
		const int before = wanted->getPoints();
		player.reportKill(&victim);
		EXPECT_EQ(wanted->getPoints() != before, c.Crime) << (c.Name != nullptr ? c.Name : "unnamed") << " " << c.Metatype;
	}
	// The manager is shared, so the uniform table loaded here is dropped with it instead of
	// reaching later tests.
	WantedLevelManager::destroyInstance();
}

} // namespace playerobjecttest
