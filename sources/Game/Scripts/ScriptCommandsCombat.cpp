/*
 * Carries out the script commands that arm, disarm and drive a character's weapon. Each command
 * does its work in enter: it looks its character up by name (the scripted death takes the script's
 * subject) and does nothing when there is none. Arming takes two paths, because the player's
 * weapons and ammunition sit in a WeaponInventory, while for other characters only the weapon in
 * the hands is changed. A give notes the earlier weapon type in savedWeaponType and a later take
 * reads it to bring that weapon back, so the two work as a pair across separate commands.
 */
#include "Game/Scripts/ScriptCommandsCombat.h"

#include <cstdint>

#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Scripts/ScriptActorCommand.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/Weapon/WeaponManager.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"

namespace scriptcombat
{
constexpr int kFists = WeaponInventory::kFistIndex;
constexpr int kLastWeapon = WeaponInventory::kWeaponCount - 1;
constexpr std::int32_t kNothingSaved = -1;

int heldType(Character& character)
{
	const Weapon* held = character.getWeapon();
	return held != nullptr ? held->getType() : kFists;
}

//! The player object whose character this is; none for every other character.
Player* playerOf(Character& character)
{
	return character.isPlayerCategory() ? dynamic_cast<Player*>(&character) : nullptr;
}

//! A non-player character takes a new weapon of that index into its hands.
void equip(Character& character, int index)
{
	character.weaponIndex = index;
	character.equipWeapon(index);
}

//! The clip rule of a give with ammunition: the counter ends at `clips` whole clips, unless it held
//! at least that many before the give added its two, which are then taken back.
void applyClipCount(Player& player, int index, int clips)
{
	WeaponInventory* inventory = player.getInventory();
	const Weapon* given = WeaponManager::getWeapon(index, inventory);
	const Weapon* current = WeaponManager::getCurrentWeapon(inventory);
	if (given == nullptr || current == nullptr)
		return;
	const int ammoType = given->getAmmoType();
	const int clip = current->getClipSize();
	// Fists and thrown weapons without a counter or a clip have nothing to count.
	if (ammoType < 0 || clip <= 0)
		return;
	const int held = WeaponManager::getAmmo(ammoType, inventory);
	// Integer division counts whole clips, and the 2 stands for those the give has just added.
	// With a clip of 30 and clips 3, a counter of 100 gives 3 - 2 = 1, below 3, so it is set to
	// 90; a counter of 200 gives 6 - 2 = 4, so the two clips come off and 140 stay.
	if (held / clip - 2 < clips)
		WeaponManager::setAmmo(ammoType, clips * clip, inventory);
	else
		WeaponManager::setAmmo(ammoType, held - 2 * clip, inventory);
}

void giveWeapon(Character& character, int index, bool withAmmo, int clips)
{
	// Only the first give in a row records the earlier type. A second give before any take keeps
	// it, so the take goes back to what was held before the first.
	if (character.savedWeaponType == kNothingSaved)
		character.savedWeaponType = heldType(character);
	Player* player = playerOf(character);
	if (player == nullptr)
	{
		character.selectWeapon(index);
		// heldType reports kFists for a missing weapon too, so a request for the fists needs the
		// extra null test to notice that no weapon object is there.
		if (heldType(character) != index || character.weapon == nullptr)
			equip(character, index);
		return;
	}
	WeaponManager::giveWeapon(index, player->getInventory(), withAmmo);
	player->selectWeapon(index);
	// Without ammunition the give added no clips, so none are to be taken back.
	if (withAmmo && clips > 0)
		applyClipCount(*player, index, clips);
}

// Undoes a give: removes the weapon from the player's inventory, or just changes the hands of
// anyone else, then goes back to the saved type.
void takeWeapon(Character& character, int index)
{
	// The type in the hands before the take: locking the player's held weapon leaves the fists
	// current, and the saved weapon would then never come back.
	const int held = heldType(character);
	Player* player = playerOf(character);
	if (player != nullptr && index != kFists)
	{
		WeaponManager::removeWeapon(index, player->getInventory());
		player->releaseTarget();
	}
	// With nothing saved the character ends on the fists. Otherwise the saved weapon returns,
	// without new ammunition, only if the taken one was in the hands.
	if (character.savedWeaponType == kNothingSaved)
		giveWeapon(character, kFists, true, 0);
	else if (index == held)
		giveWeapon(character, character.savedWeaponType, false, 0);
	// Cleared after the calls above, because giveWeapon reads the mark and, when nothing was
	// saved, writes the current type into it. Clearing lets the next give record afresh.
	character.savedWeaponType = kNothingSaved;
	character.stopAttack(true);
}
} // namespace scriptcombat

void GiveWeaponCommand::enter()
{
	using namespace scriptcombat;
	Character* character = scriptactor::characterNamed(script, m_field2, kOpcode, warned);
	if (character == nullptr)
		return;
	m_previousWeaponType = heldType(*character);
	const int index = m_field3;
	// The sign chooses the action: positive gives, negative takes the weapon of the absolute
	// value, and 0 disarms. Both bounds are tested so that -index below also stays within
	// kLastWeapon.
	if (index > kLastWeapon || index < -kLastWeapon)
	{
		if (!warned)
			lumora::os::Printer::logf(lumora::ELL_WARNING, "script opcode %d: no weapon %d; nothing given or taken",
									  kOpcode, index);
		warned = true;
		return;
	}
	if (index > 0)
		giveWeapon(*character, index, true, m_field1);
	else if (index < 0)
		takeWeapon(*character, -index);
	else
	{
		Player* player = playerOf(*character);
		giveWeapon(*character, kFists, true, m_field1);
		if (player != nullptr)
			WeaponManager::removeAllWeapons(player->getInventory());
		else
			lumora::os::Printer::logf(lumora::ELL_WARNING,
									  "script opcode %d: only the player is disarmed; \"%s\" keeps its inventory",
									  kOpcode, m_field2.text != nullptr ? m_field2.text : "");
	}
}

void GiveWeaponCommand::abort()
{
	using namespace scriptcombat;
	// A value below kFists means enter never got as far as recording a type, because it did not
	// run or found no character.
	if (m_previousWeaponType < kFists)
		return;
	if (Character* character = scriptactor::characterNamed(script, m_field2, kOpcode, warned))
		character->selectWeapon(m_previousWeaponType);
}

void ScriptedDeathCommand::enter()
{
	// Acts on the script's current subject, which another command such as a dialogue line sets,
	// not on a character named in the record.
	if (Character* subject = scriptactor::subjectCharacter(script, kOpcode, warned))
		subject->startScriptedDeath();
}

void ReloadOrHolsterCommand::enter()
{
	if (Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned))
		character->reloadOrHolster();
}

void StopWeaponActionCommand::enter()
{
	if (Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned))
		character->stopAttackAndResetFireTime();
}

void AttackCommand::enter()
{
	if (Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned))
		character->attack(true);
}

void ReleaseTriggerCommand::enter()
{
	if (Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned))
		character->releaseTrigger();
}

void StampBurstTimeCommand::enter()
{
	if (Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned))
		character->shotStamp = static_cast<std::int32_t>(lumora::os::Timer::getTime());
}

void ReloadWeaponCommand::enter()
{
	Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned);
	if (character == nullptr)
		return;
	if (Weapon* held = character->getWeapon())
		held->reload(character->getAmmoStore());
}

void EquipBestWeaponCommand::enter()
{
	using namespace scriptcombat;
	Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned);
	if (character == nullptr)
		return;
	// The player's choice comes from the inventory; any other character is equipped again with its
	// already selected weapon, with no search for a better one.
	if (Player* player = playerOf(*character))
		player->selectWeapon(WeaponManager::getBestWeaponIndex(player->getInventory()));
	else
		equip(*character, character->getSelectedWeapon());
}

void EquipMeleeWeaponCommand::enter()
{
	using namespace scriptcombat;
	Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned);
	if (character == nullptr)
		return;
	if (Player* player = playerOf(*character))
	{
		player->selectWeapon(WeaponManager::getMeleeWeaponIndex(player->getInventory()));
		return;
	}
	const int selected = character->getSelectedWeapon();
	equip(*character, isMeleeWeaponType(selected) ? selected : kFists);
}

void EquipFistsCommand::enter()
{
	using namespace scriptcombat;
	Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned);
	if (character == nullptr)
		return;
	if (character->isPlayerCategory())
		character->selectWeapon(kFists);
	else
		equip(*character, kFists);
}

void MeleeAttackCommand::enter()
{
	if (Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned))
		character->updateMeleeAttack();
}

void StartAimingCommand::enter()
{
	if (Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned))
		character->startAiming();
}

void StopAimingCommand::enter()
{
	if (Character* character = scriptactor::characterNamed(script, m_field1, kOpcode, warned))
		character->stopAiming();
}

// Each entry sits at its command's own opcode, so kOpcode must be below kScriptOpcodeCount and
// unique among the fillers, or a later one would replace it. Other entries keep what they had.
void fillCombatCommandFactories(ScriptCommandFactory (&table)[kScriptOpcodeCount])
{
	table[GiveWeaponCommand::kOpcode] = &createScriptCommand<GiveWeaponCommand>;
	table[ScriptedDeathCommand::kOpcode] = &createScriptCommand<ScriptedDeathCommand>;
	table[ReloadOrHolsterCommand::kOpcode] = &createScriptCommand<ReloadOrHolsterCommand>;
	table[StopWeaponActionCommand::kOpcode] = &createScriptCommand<StopWeaponActionCommand>;
	table[AttackCommand::kOpcode] = &createScriptCommand<AttackCommand>;
	table[ReleaseTriggerCommand::kOpcode] = &createScriptCommand<ReleaseTriggerCommand>;
	table[StampBurstTimeCommand::kOpcode] = &createScriptCommand<StampBurstTimeCommand>;
	table[ReloadWeaponCommand::kOpcode] = &createScriptCommand<ReloadWeaponCommand>;
	table[EquipBestWeaponCommand::kOpcode] = &createScriptCommand<EquipBestWeaponCommand>;
	table[EquipMeleeWeaponCommand::kOpcode] = &createScriptCommand<EquipMeleeWeaponCommand>;
	table[EquipFistsCommand::kOpcode] = &createScriptCommand<EquipFistsCommand>;
	table[MeleeAttackCommand::kOpcode] = &createScriptCommand<MeleeAttackCommand>;
	table[StartAimingCommand::kOpcode] = &createScriptCommand<StartAimingCommand>;
	table[StopAimingCommand::kOpcode] = &createScriptCommand<StopAimingCommand>;
}
