// What each damage kind does to health, armour, timers, reaction flags and voices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Characters/Character.h"
#include "Game/Vehicles/Car.h"
#include "Game/Vehicles/Moto.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/World/Path.h"
#include "Game/World/SceneNodeManager.h"
#include "fixtures/LogCapture.h"
#include "game/combat/CharacterDamageRig.h"
#include "game/support/StatTable.h"
#include "lumora/os/Timer.h"

namespace characterdamagetest
{
using characterdamagerig::VoicedCharacter;

// Applies damage kinds by number to a character and compares health, armour, flags and voices with
// tables of expected values. applyDamage() takes an amount, a kind and a source; the kind decides
// whether armour counts, whether the amount is used at all and whether a timer paces the loss. The
// timer is stopped and set by hand so that paced kinds can be stepped frame by frame. Both the
// timer and the cinematic flag are global, so the teardown puts them back.
constexpr std::int32_t kStart = 100000;

class CharacterDamage : public ::testing::Test
{
protected:
	void SetUp() override
	{
		lumora::os::Timer::stopTimer();
		at(kStart);
	}
	void TearDown() override
	{
		ScriptManager::getInstance()->inCinematic = false;
		lumora::os::Timer::startTimer();
	}
	static void at(std::int32_t ms) { lumora::os::Timer::setTime(static_cast<std::uint32_t>(ms)); }
	//! A damageable character on foot with the given armour.
	static void prepare(Character& who, int armour)
	{
		who.setCategory(8);
		who.setFlags(static_cast<std::uint16_t>(who.getFlags() | LevelObject::kFlagDamageable));
		who.armour = armour;
	}
	// Sets the character's side alone: its vehicle and driver flag. The ride itself is not given a
	// driver here.
	static void seat(Character& who, LevelObject& ride)
	{
		who.setVehicle(&ride);
		who.flags |= Character::kDriverFlag;
	}
};

TEST_F(CharacterDamage, EachKindChangesHealthArmourAndFlagsAsItsRowSays)
{
	Character source;
	source.setCategory(8);
	struct SCase
	{
		int kind, amount, armour;
		LevelObject* from;
		int health, armourLeft;
		int provoked, wounded;
		const char* what;
	};
	// Bullets of 50 against 30 armour use up the armour and take the remaining 20 off health,
	// leaving 80. A blast of 50 takes the full 50 off health and clears the armour as well. Kinds
	// 6 and 9 kill with an amount of 0.
	const SCase cases[] = {
		{0, 50, 30, nullptr, 80, 0, 1, 1, "bullets: armour first, the rest off health"},
		{0, 20, 30, nullptr, 100, 10, 1, 1, "bullets the armour holds"},
		{1, 15, 30, nullptr, 85, 30, 1, 0, "melee passes armour"},
		{2, 15, 30, nullptr, 85, 30, 0, 0, "a fall only hurts"},
		{3, 50, 30, nullptr, 50, 0, 0, 1, "a blast takes all and the armour too; no character threw it"},
		{3, 50, 30, &source, 50, 0, 1, 1, "a blast from a character provokes"},
		{6, 0, 30, nullptr, 0, 30, 0, 0, "instant death"},
		{8, 25, 30, nullptr, 75, 30, 1, 0, "a vehicle impact passes armour and provokes"},
		{9, 0, 30, nullptr, 0, 30, 0, 0, "lethal on foot"},
		{10, 50, 30, nullptr, 100, 30, 0, 0, "no kind 10"},
		{-1, 50, 30, nullptr, 100, 30, 0, 0, "no negative kind"},
		{1000, 50, 30, nullptr, 100, 30, 0, 0, "no kind 1000"},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		VoicedCharacter who;
		prepare(who, c.armour);
		// The result is 1 even for a kind that does not exist, so it does not tell a caller
		// whether anything was hurt.
		EXPECT_EQ(who.applyDamage(c.amount, c.kind, c.from), 1);
		EXPECT_EQ(who.health, c.health);
		EXPECT_EQ(who.armour, c.armourLeft);
		EXPECT_EQ(who.provoked, c.provoked);
		EXPECT_EQ(who.wasWounded, c.wounded);
		EXPECT_EQ(who.canReact, 1) << "on foot a hit may be reacted to, whatever the kind";
		EXPECT_EQ(who.count(13), c.kind == 0 ? 1 : 0) << "only bullets groan";
	}
}

TEST_F(CharacterDamage, SeatedCharactersGroanAtNoBulletAndACarShieldsFromTheLethalKind)
{
	Car car;
	car.setCategory(3);
	Moto bike;
	bike.setCategory(4);

	VoicedCharacter driver;
	prepare(driver, 30);
	seat(driver, car);
	driver.applyDamage(50, 0, nullptr);
	EXPECT_EQ(driver.health, 80);
	EXPECT_EQ(driver.armour, 0);
	EXPECT_TRUE(driver.voices.empty()) << "no voice while seated";
	EXPECT_EQ(driver.canReact, 0);
	// No amount is needed: the ride decides. In a car nothing happens, on the motorbike below
	// health drops to 0.
	driver.applyDamage(0, 9, nullptr);
	EXPECT_EQ(driver.health, 80) << "a car keeps its driver alive";

	VoicedCharacter rider;
	prepare(rider, 0);
	seat(rider, bike);
	rider.applyDamage(0, 9, nullptr);
	EXPECT_EQ(rider.health, 0) << "a motorbike does not";

	VoicedCharacter passenger;
	prepare(passenger, 0);
	// The ride is a motorbike, which alone would not shield from kind 9; the bit 0x100000 set next
	// does. The impact of kind 8 still gets through it and costs 5.
	passenger.setVehicle(&bike);
	passenger.flags |= Character::kPassengerFlag | 0x100000;
	passenger.applyDamage(0, 9, nullptr);
	EXPECT_EQ(passenger.health, 100) << "the seated-in-car bit shields too";
	passenger.applyDamage(5, 8, nullptr);
	EXPECT_EQ(passenger.canReact, 0);
	EXPECT_EQ(passenger.health, 95);
}

TEST_F(CharacterDamage, NeitherPlayerNorDamageableKeepsItsHealthUnderEveryKind)
{
	VoicedCharacter prop;
	prop.setCategory(8);
	prop.armour = 30;
	for (int kind = -1; kind <= 11; ++kind)
		EXPECT_EQ(prop.applyDamage(50, kind, nullptr), 1) << kind;
	EXPECT_EQ(prop.health, 100);
	EXPECT_EQ(prop.armour, 30);
	EXPECT_EQ(prop.provoked, 0);
	EXPECT_TRUE(prop.voices.empty());

	VoicedCharacter player;
	player.setCategory(Character::kPlayerCategory);
	player.applyDamage(30, 1, nullptr);
	EXPECT_EQ(player.health, 70) << "the player takes damage without the flag";
}

TEST_F(CharacterDamage, TimedKindsTickAtTheirPaceWhenAppliedEveryFrame)
{
	struct SCase
	{
		int kind;
		int armour;
		// Frame offsets at which health or armour changed; kind 5 leaves it empty, as its 20 ticks
		// (4000 ms / 200 ms) are just counted.
		std::vector<std::int32_t> ticks;
		int healthLeft, armourLeft;
		int voices28;
		const char* what;
	};
	// Every 20 ms frame from t to t + 999 (the kinds 4 and 7) or t + 3999 (kind 5).
	const SCase cases[] = {
		{4, 30, {0, 200, 400, 600, 800}, 50, 0, 0, "fire: 10 off health and armour alike"},
		{5, 0, {}, 80, 0, 2, "slow: 1 per 200 ms, a voice every 2000"},
		{7, 30, {0}, 90, 30, 0, "periodic: 10 per second past the armour"},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		VoicedCharacter who;
		prepare(who, c.armour);
		// A tick far in the past, so the first frame at kStart already hurts.
		who.lastDamageTick = 1;
		const std::int32_t span = c.kind == 5 ? 4000 : 1000;
		std::vector<std::int32_t> ticks;
		for (std::int32_t t = 0; t < span; t += 20)
		{
			at(kStart + t);
			const int before = who.health + who.armour;
			// The amount is 0 since these kinds bring their own. Fire takes 10 from both at each
			// of its five ticks: health ends at 50, while the armour of 30 is gone after the third
			// and stays at 0.
			who.applyDamage(0, c.kind, nullptr);
			if (who.health + who.armour != before)
				ticks.push_back(t);
			EXPECT_EQ(who.canReact, c.kind == 4 ? 0 : 1);
		}
		if (c.kind == 5)
		{
			EXPECT_EQ(ticks.size(), 20u);
		}
		else
		{
			EXPECT_EQ(ticks, c.ticks);
		}
		EXPECT_EQ(who.health, c.healthLeft);
		EXPECT_EQ(who.armour, c.armourLeft);
		EXPECT_EQ(who.count(28), c.voices28);
	}
}

TEST_F(CharacterDamage, AnInstantDeathOfThePlayerCountsOutsideCinematicsOnly)
{
	struct SCase
	{
		int category;
		bool cinematic;
		int counted;
	};
	for (const SCase c : {SCase{Character::kPlayerCategory, false, 1}, SCase{Character::kPlayerCategory, true, 0},
						  SCase{8, false, 0}})
	{
		SCOPED_TRACE(c.category);
		ScriptManager::getInstance()->inCinematic = c.cinematic;
		VoicedCharacter who;
		prepare(who, 0);
		// Comes after prepare(), which would otherwise put the category back to 8.
		who.setCategory(c.category);
		StatTable stats;
		who.applyDamage(5, 6, nullptr);
		EXPECT_EQ(who.health, 0);
		EXPECT_EQ(stats.value(StatTable::kInstantDeaths), c.counted);
	}
}

TEST_F(CharacterDamage, AVehicleDrivenAlongAPathByANamedCharacterDoesNotProvoke)
{
	Character driver;
	driver.setCategory(8);
	driver.setName("Courier");
	Path route;
	// Both hits below cost 10 health; the path changes nothing but whether the victim is provoked.
	driver.path = &route;
	VoicedCharacter victim;
	prepare(victim, 0);
	victim.applyDamage(10, 8, &driver);
	EXPECT_EQ(victim.provoked, 0);
	driver.path = nullptr;
	victim.applyDamage(10, 8, &driver);
	EXPECT_EQ(victim.provoked, 1) << "off its path it does";
	EXPECT_EQ(victim.health, 80);
}

TEST_F(CharacterDamage, BurningHurtsEveryFrameAndEndsByItselfEvenWithoutItsFlames)
{
	characterdamagerig::Rig rig;
	SceneNodeManager::getInstance()->setDevice(rig.device);
	VoicedCharacter& who = rig.add();
	prepare(who, 0);
	who.lastDamageTick = 1;
	LogCapture log(lumora::ELL_WARNING);
	who.startBurning();
	EXPECT_EQ(who.burning, 1) << "a missing flame model leaves only the node out";
	EXPECT_EQ(who.burnCounted, 1);
	EXPECT_EQ(who.burnStart, kStart);
	EXPECT_EQ(who.fireEffectNode, nullptr);
	EXPECT_TRUE(log.contains(Character::kFireEffectFile));
	EXPECT_EQ(who.count(15), 1) << "the burning scream";

	std::int32_t ended = -1;
	for (std::int32_t t = 0; t <= 6000 && ended < 0; t += 20)
	{
		at(kStart + t);
		who.updateBurning(20);
		if (who.burning == 0)
			ended = t;
	}
	// 5000 does not end it yet, and with frames of 20 ms the next one is 5020.
	EXPECT_EQ(ended, 5020) << "the first frame at or after 5001 ms";
	// From 0 to 5000 in steps of 200 makes 26 ticks of 10, so health ends at -160: it is not held
	// at zero, and the fire burns on below it.
	EXPECT_EQ(who.health, 100 - 26 * 10) << "a fire tick every 200 ms from 0 to 5000";

	const size_t linesBefore = log.count(lumora::ELL_WARNING);
	who.startBurning();
	EXPECT_EQ(who.burning, 1);
	EXPECT_EQ(log.count(lumora::ELL_WARNING), linesBefore) << "flames that could not be made are not tried again";
	// Put out by hand, so that the next check starts from a character that is not burning.
	who.burning = 0;

	who.getSceneNode()->setVisible(false);
	who.startBurning();
	EXPECT_EQ(who.burning, 0) << "a hidden model does not catch fire";
	// The manager is a singleton and the device is the rig's, which dies at the end of this test,
	// so the pointer is cleared first.
	SceneNodeManager::getInstance()->setDevice(nullptr);
	SceneNodeManager::destroyInstance();
}

} // namespace characterdamagetest
