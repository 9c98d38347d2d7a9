// The weapon and combat commands (opcodes 31, 40, 45-54, 66, 72, 73): the player's inventory and
// ammunition, the non-player character's weapon choice, and the single combat steps.

#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/Animation/AnimationManager.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommandsCombat.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/PlacedObject.h"
#include "fixtures/AnimationTableWriter.h"
#include "fixtures/LogCapture.h"
#include "fixtures/TempDir.h"
#include "game/scripts/commands/AnimationCombatRig.h"
#include "game/weapons/StockedInventory.h"
#include "lumora/os/Timer.h"

namespace combatcommandtest
{
using animcombatrig::addCommand;
using animcombatrig::setText;

// Clip size given to every stocked weapon. The expected counters of 60, 90 and 240 in the give
// table and the 50 to 20 reload are worked out from it, so a new value means new tables.
constexpr int kClip = 30;
//! Weapon 5, a firearm, counts ammunition type 0 (the stocked inventory's table).
constexpr int kRifle = 5;
constexpr int kRifleAmmo = 0;

//! A current player whose inventory holds a locked weapon of clip 30 at every index (only the
//! fists owned), a non-player character as the script's subject, and a small animation table.
class CombatCommands : public ::testing::Test
{
public:
	void SetUp() override
	{
		using namespace animation_tables;
		// One default description and one empty set are enough for the manager to load. A failed
		// ASSERT here keeps the test body from running at all.
		SDescription base;
		ASSERT_TRUE(dir.write("desc.gmap", descriptionFile({base})));
		ASSERT_TRUE(dir.write("sets.gmap", setFile({SSet{}})));
		ASSERT_NE(AnimationManager::loadInstance(dir.file("desc.gmap").c_str(), dir.file("sets.gmap").c_str()), nullptr);
		// The static pointer refers to a member of this fixture, so TearDown has to clear it
		// before the fixture is destroyed.
		Player::currentPlayer = &player;
		stockInventory(*inventory(), kClip);
		// The name "Subject" in the tests resolves to whatever is set here, which makes npc the
		// target of the non-player cases.
		script.setSubject(&npc);
	}
	void TearDown() override
	{
		Player::currentPlayer = nullptr;
		AnimationManager::destroy();
		// The timer is process-wide and one test moves it to 12345. Putting it back keeps later
		// tests from starting at that time.
		lumora::os::Timer::setTime(0);
	}

	WeaponInventory* inventory() { return player.getInventory(); }
	// Ownership is read from the lock, because the stocked inventory has a weapon object at every
	// index, owned or not.
	bool owns(int index) { return !WeaponManager::getWeapon(index, inventory())->isLocked(); }
	//! The player owns the weapon and holds it, its clip full.
	void hold(int index)
	{
		WeaponManager::giveWeapon(index, inventory(), false);
		player.selectWeapon(index);
		// Filled last, so the test starts from 30 rounds whatever giving and selecting did to the
		// clip.
		WeaponManager::getWeapon(index, inventory())->setRoundsInClip(kClip);
	}

	GiveWeaponCommand* give(const char* who, int index, int clips)
	{
		// Only builds the command; the test itself calls enter or abort. A positive index gives
		// that weapon, a negative one takes it away, and 0 disarms. The name sits in m_field2
		// here, so `named` below cannot be used for this command.
		GiveWeaponCommand* command = addCommand<GiveWeaponCommand>(script);
		EXPECT_NE(command, nullptr);
		setText(command->m_field2, who);
		command->m_field3 = index;
		command->m_field1 = clips;
		return command;
	}
	template <class Command>
	Command* named(const char* who)
	{
		// Fits the commands that keep the character's name in m_field1.
		Command* command = addCommand<Command>(script);
		EXPECT_NE(command, nullptr);
		setText(command->m_field1, who);
		return command;
	}

	TempDir dir;
	Player player;
	Character npc;
	Script script{200, Script::kAiBank};
};

// The give first adds two clips of 30, then compares whole clips without those two against the
// number asked for. 90 with 3 clips becomes 150, which is 5 clips, and 5 - 2 >= 3 puts it back to
// 90. 30 with 1 clip becomes 90, and 3 - 2 >= 1 puts it back to 30. A request for no clips skips
// the comparison and keeps the 60.
TEST_F(CombatCommands, GiveToThePlayerEndsAtTheClipCountUnlessItHeldThatManyClips)
{
	struct SCase
	{
		int counter;
		int clips;
		int after;
	};
	// 0: two clips make 60 (Q = 2), 2 - 2 < 3, so 3 clips. 240: 300 (Q = 10), 10 - 2 >= 3, back to 240.
	const SCase cases[] = {{0, 3, 90}, {240, 3, 240}, {90, 3, 90}, {30, 1, 30}, {0, 0, 60}};
	for (const SCase& c : cases)
	{
		// The previous case left the rifle owned, so it is removed to make each give start from a
		// weapon the player does not have.
		WeaponManager::removeWeapon(kRifle, inventory());
		WeaponManager::getWeapon(kRifle, inventory())->setRoundsInClip(kClip);
		inventory()->ammo[kRifleAmmo] = c.counter;
		// Cleared in each case, so the check after the loop reads what the last give stored: type
		// 1, the fists.
		player.savedWeaponType = -1;
		give("Player", kRifle, c.clips)->enter();
		EXPECT_EQ(inventory()->ammo[kRifleAmmo], c.after) << c.counter << " with " << c.clips << " clips";
		EXPECT_TRUE(owns(kRifle));
		EXPECT_EQ(inventory()->currentIndex, kRifle);
	}
	EXPECT_EQ(player.savedWeaponType, 1) << "the first give saves the fists held before";
}

TEST_F(CombatCommands, DisarmLeavesThePlayerOnlyTheFistsAndEmptyCounters)
{
	hold(kRifle);
	hold(7);
	inventory()->ammo[kRifleAmmo] = 120;
	inventory()->ammo[4] = 15;
	// Index 0 disarms, and the clip count of 2 adds nothing: the rifle's counter and the unrelated
	// counter 4 both end at 0.
	give("Player", 0, 2)->enter();
	for (int index = 2; index < WeaponInventory::kWeaponCount; ++index)
		EXPECT_FALSE(owns(index)) << index;
	EXPECT_TRUE(owns(1));
	EXPECT_EQ(inventory()->currentIndex, 1);
	for (int counter = 0; counter < WeaponInventory::kAmmoCount; ++counter)
		EXPECT_EQ(inventory()->ammo[counter], 0) << counter;
}

// A take removes the weapon of the negated index. If that weapon was in the hands, the saved type
// comes back; if another was held, the hands stay as they are. The saved type is reset to -1 in
// both cases, so it can be restored once at most.
TEST_F(CombatCommands, TakeRestoresTheSavedTypeWhenItTakesTheHeldOneAndForgetsItAlways)
{
	struct SCase
	{
		const char* label;
		int held;
		std::int32_t saved;
		int take;
		int currentAfter;
		bool rifleOwned;
	};
	const SCase cases[] = {
		// The fists stay in the inventory; with nothing saved the fists are given, else the held
		// fists give back the saved type.
		{"fists, nothing saved", 1, -1, -1, 1, false},
		{"fists, rifle saved", 1, kRifle, -1, kRifle, true},
		{"held weapon 7 with the rifle saved", 7, kRifle, -7, kRifle, true},
		{"weapon 7 taken while the fists are held", 1, kRifle, -7, 1, true},
	};
	for (const SCase& c : cases)
	{
		WeaponManager::removeAllWeapons(inventory());
		// Type 1 and -1 need no preparation: the fists remain after removeAllWeapons, and -1 means
		// nothing is saved.
		if (c.saved > 1)
			hold(c.saved);
		// The last row takes weapon 7 while the fists are held, so 7 has to be owned there without
		// being the held weapon.
		if (c.held != 1 || c.take == -7)
			hold(7);
		// `hold` leaves its weapon selected, so the held one is chosen after both calls. The saved
		// type is written after that, so the preparation cannot overwrite it.
		player.selectWeapon(c.held);
		player.savedWeaponType = c.saved;
		give("Player", c.take, 0)->enter();
		EXPECT_EQ(inventory()->currentIndex, c.currentAfter) << c.label;
		EXPECT_TRUE(owns(1)) << c.label << ": the fists are never taken";
		EXPECT_EQ(owns(kRifle), c.rifleOwned) << c.label;
		if (c.take == -7)
		{
			EXPECT_FALSE(owns(7)) << c.label;
		}
		EXPECT_EQ(player.savedWeaponType, -1) << c.label;
	}
}

TEST_F(CombatCommands, NonPlayerGiveSelectsAndEquipsAndAbortSelectsTheEarlierType)
{
	// Index 0 is empty hands. The command stores type 1 for it, which gives abort a weapon to go
	// back to.
	npc.weaponIndex = 0;
	GiveWeaponCommand* command = give("Subject", 5, 3);
	command->enter();
	EXPECT_EQ(npc.selectedWeapon, 5);
	EXPECT_EQ(npc.weaponIndex, 5);
	EXPECT_EQ(npc.savedWeaponType, 1) << "nothing in the hands counts as the fists";
	EXPECT_EQ(command->m_previousWeaponType, 1);
	command->abort();
	EXPECT_EQ(npc.selectedWeapon, 1);

	// The player's give is undone the same way; an abort before enter changes nothing.
	hold(7);
	GiveWeaponCommand* toPlayer = give("Player", kRifle, 0);
	toPlayer->enter();
	ASSERT_EQ(inventory()->currentIndex, kRifle);
	toPlayer->abort();
	EXPECT_EQ(inventory()->currentIndex, 7);
	// This command was never entered and so has no earlier type to restore; its abort must leave
	// weapon 7 held.
	give("Player", 9, 0)->abort();
	EXPECT_EQ(inventory()->currentIndex, 7);
}

TEST_F(CombatCommands, WeaponIndexOutsideTheInventoryIsIgnoredWithOneLine)
{
	// 16 and -16 lie just past 15, the highest index these tests use. The minimum int has no
	// positive counterpart, so negating it to find the weapon to take would overflow; it must be
	// rejected before that.
	for (int index : {16, -16, 1000, std::numeric_limits<int>::min()})
	{
		LogCapture log(lumora::ELL_WARNING);
		give("Player", index, 3)->enter();
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << index;
		EXPECT_EQ(inventory()->currentIndex, 1);
		// Still -1, so the index is refused before the held type is saved.
		EXPECT_EQ(player.savedWeaponType, -1) << index;
	}
}

TEST_F(CombatCommands, EquipCommandsChooseByCategoryAndOwnedWeapons)
{
	// In each row exactly one of the two expected indices is -1, which selects the player's
	// inventory or the non-player character for the check. The functions capture nothing and get
	// the fixture as their argument.
	struct SCase
	{
		const char* label;
		std::function<ScriptCommand*(CombatCommands&)> make;
		std::function<void(CombatCommands&)> before;
		int playerIndex; //!< -1: the non-player subject's weapon index is checked
		int npcIndex;
	};
	auto none = [](CombatCommands&) {};
	const SCase cases[] = {
		{"53 player owning the bat", [](CombatCommands& t) { return t.named<EquipMeleeWeaponCommand>("Player"); },
		 [](CombatCommands& t) { t.hold(2); t.hold(kRifle); }, 2, -1},
		{"53 player without it", [](CombatCommands& t) { return t.named<EquipMeleeWeaponCommand>("Player"); },
		 [](CombatCommands& t) { t.hold(kRifle); }, 1, -1},
		{"53 non-player with a firearm selected", [](CombatCommands& t) { return t.named<EquipMeleeWeaponCommand>("Subject"); },
		 [](CombatCommands& t) { t.npc.selectedWeapon = 5; }, -1, 1},
		{"53 non-player with the bat selected", [](CombatCommands& t) { return t.named<EquipMeleeWeaponCommand>("Subject"); },
		 [](CombatCommands& t) { t.npc.selectedWeapon = 2; }, -1, 2},
		{"52 player: the best owned index below 15",
		 [](CombatCommands& t) { return t.named<EquipBestWeaponCommand>("Player"); },
		 [](CombatCommands& t) { t.hold(15); t.hold(9); t.hold(kRifle); }, 9, -1},
		{"52 player with only the fists", [](CombatCommands& t) { return t.named<EquipBestWeaponCommand>("Player"); }, none,
		 1, -1},
		{"52 non-player takes its selection back",
		 [](CombatCommands& t) { return t.named<EquipBestWeaponCommand>("Subject"); },
		 [](CombatCommands& t) {
			 // The selection and the weapon in the hands differ on purpose: ending at 6 shows that
			 // the command goes by selectedWeapon and not by weaponIndex.
			 t.npc.selectedWeapon = 6;
			 t.npc.weaponIndex = 1;
		 },
		 -1, 6},
		{"52 non-player without a selection takes its spawn weapon",
		 [](CombatCommands& t) { return t.named<EquipBestWeaponCommand>("Subject"); },
		 [](CombatCommands& t) { t.npc.defaultWeaponIndex = 3; }, -1, 3},
		{"54 player", [](CombatCommands& t) { return t.named<EquipFistsCommand>("Player"); },
		 [](CombatCommands& t) { t.hold(kRifle); }, 1, -1},
		{"54 non-player", [](CombatCommands& t) { return t.named<EquipFistsCommand>("Subject"); },
		 [](CombatCommands& t) { t.npc.weaponIndex = 5; }, -1, 1},
	};
	for (const SCase& c : cases)
	{
		// The player and the non-player character are both cleared before the row's own
		// preparation runs, since earlier rows leave weapons and selections behind.
		WeaponManager::removeAllWeapons(inventory());
		npc.selectedWeapon = -1;
		npc.defaultWeaponIndex = 0;
		npc.weaponIndex = 0;
		c.before(*this);
		ScriptCommand* command = c.make(*this);
		command->enter();
		EXPECT_TRUE(command->poll(40)) << c.label;
		const int index = c.playerIndex >= 0 ? inventory()->currentIndex : npc.weaponIndex;
		EXPECT_EQ(index, c.playerIndex >= 0 ? c.playerIndex : c.npcIndex) << c.label;
	}
}

TEST_F(CombatCommands, ReloadMovesAmmunitionOnlyWithAWeapon)
{
	hold(kRifle);
	Weapon* rifle = WeaponManager::getWeapon(kRifle, inventory());
	// With an empty clip and 50 in the counter, the reload moves one clip of 30 and leaves 20.
	rifle->setRoundsInClip(0);
	inventory()->ammo[kRifleAmmo] = 50;
	named<ReloadWeaponCommand>("Player")->enter();
	EXPECT_EQ(rifle->getRoundsInClip(), kClip);
	EXPECT_EQ(inventory()->ammo[kRifleAmmo], 20);
	// Checks the premise of the next step: the character has no weapon object at all, and the
	// command must still finish.
	ASSERT_EQ(npc.getWeapon(), nullptr);
	ScriptCommand* bare = named<ReloadWeaponCommand>("Subject");
	bare->enter();
	EXPECT_TRUE(bare->poll(40)) << "nothing to reload, and done";
}

TEST_F(CombatCommands, SingleStepsChangeTheCharactersCombatState)
{
	lumora::os::Timer::setTime(12345);
	// Each field starts at a value other than the expected one, so a command that did nothing
	// would fail its check.
	npc.fireLoopStopped = 0;
	npc.lastFireTime = 900;
	npc.lastAttackTime = 800;
	named<StampBurstTimeCommand>("Subject")->enter();
	EXPECT_EQ(npc.shotStamp, 12345);
	named<ReleaseTriggerCommand>("Subject")->enter();
	EXPECT_EQ(npc.fireLoopStopped, 1);
	named<StartAimingCommand>("Subject")->enter();
	EXPECT_EQ(npc.scriptAiming, 1);
	named<StopAimingCommand>("Subject")->enter();
	EXPECT_EQ(npc.scriptAiming, 0);
	EXPECT_EQ(npc.lastAttackTime, 0) << "leaving the aim stance ends the weapon action";
	// StopAimingCommand has just cleared this field, so it is set again to give
	// StopWeaponActionCommand something to clear.
	npc.lastAttackTime = 800;
	npc.shotStamp = 12345;
	named<StopWeaponActionCommand>("Subject")->enter();
	EXPECT_EQ(npc.lastAttackTime, 0);
	EXPECT_EQ(npc.lastFireTime, 0);
	EXPECT_EQ(npc.shotStamp, 0);
	ScriptedDeathCommand* death = named<ScriptedDeathCommand>("NotUsed");
	death->enter();
	EXPECT_EQ(npc.dying, 1) << "40 works on the subject whatever its name";
	EXPECT_TRUE(death->poll(40));
}

TEST_F(CombatCommands, ReloadOrHolsterRaisesAnOrderedFirearmAndReloadsAnEmptyClip)
{
	hold(kRifle);
	Weapon* rifle = WeaponManager::getWeapon(kRifle, inventory());
	rifle->setRoundsInClip(0);
	// Only 10 rounds are left for a clip of 30, so the reload takes them all: the clip ends at 10
	// and the counter at 0.
	inventory()->ammo[kRifleAmmo] = 10;
	named<ReloadOrHolsterCommand>("Player")->enter();
	EXPECT_EQ(rifle->getRoundsInClip(), 10) << "without a model the reload is at once";
	EXPECT_EQ(inventory()->ammo[kRifleAmmo], 0);
	named<ReloadOrHolsterCommand>("Player")->enter();
	EXPECT_EQ(rifle->getRoundsInClip(), 10) << "a clip that is not empty is kept";
}

TEST_F(CombatCommands, NameOfNoCharacterDoesNothingAndLogsOncePerCommand)
{
	// A placed object is a valid subject but no character, so "Subject" is found and still cannot
	// take a combat command.
	PlacedObject marker;
	script.setSubject(&marker);
	hold(kRifle);
	// "Nobody" matches nothing, while "Subject" matches the marker. ScriptedDeathCommand is given
	// "Player", a real character, and still does nothing, because it works on the subject.
	const std::vector<std::function<ScriptCommand*(CombatCommands&)>> makers = {
		[](CombatCommands& t) { return t.give("Subject", 5, 3); },
		[](CombatCommands& t) { return t.named<ScriptedDeathCommand>("Player"); },
		[](CombatCommands& t) { return t.named<ReloadOrHolsterCommand>("Subject"); },
		[](CombatCommands& t) { return t.named<StopWeaponActionCommand>("Subject"); },
		[](CombatCommands& t) { return t.named<AttackCommand>("Subject"); },
		[](CombatCommands& t) { return t.named<ReleaseTriggerCommand>("Subject"); },
		[](CombatCommands& t) { return t.named<StampBurstTimeCommand>("Subject"); },
		[](CombatCommands& t) { return t.named<ReloadWeaponCommand>("Subject"); },
		[](CombatCommands& t) { return t.named<EquipBestWeaponCommand>("Nobody"); },
		[](CombatCommands& t) { return t.named<EquipMeleeWeaponCommand>("Nobody"); },
		[](CombatCommands& t) { return t.named<EquipFistsCommand>("Nobody"); },
		[](CombatCommands& t) { return t.named<MeleeAttackCommand>("Subject"); },
		[](CombatCommands& t) { return t.named<StartAimingCommand>("Subject"); },
		[](CombatCommands& t) { return t.named<StopAimingCommand>("Subject"); },
	};
	for (std::size_t row = 0; row < makers.size(); ++row)
	{
		ScriptCommand* command = makers[row](*this);
		LogCapture log(lumora::ELL_WARNING);
		// Two enters, an abort and a poll together give one warning, so the command remembers that
		// it has reported. The next row has a new command and a new capture and logs again.
		command->enter();
		command->enter();
		command->abort();
		EXPECT_TRUE(command->poll(40)) << "opcode " << command->getOpcode();
		EXPECT_EQ(log.count(lumora::ELL_WARNING), 1u) << "opcode " << command->getOpcode() << "\n" << log.text();
	}
	// The player keeps the rifle, so no equip command fell back to the player when its name
	// failed.
	EXPECT_EQ(inventory()->currentIndex, kRifle);
	EXPECT_EQ(npc.dying, 0);
}

} // namespace combatcommandtest
