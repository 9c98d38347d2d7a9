/*
 * Turns the records of a parsed save into game state, in one pass over the list in file order. In
 * a game, the story is restarted and the recorded variables, mission masks and armour are emptied
 * first, so that none of these survive from before. Each record then goes through the in-game
 * step, which works on the player, the weapons and the scripts, and through a second step that
 * also runs outside a game. Collectible records just gather in local lists, whose bit sets are
 * handed to Persistence after the last record.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "Game/Player/Player.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Persistence/SaveFieldTable.h"
#include "Game/Persistence/SaveProgressLink.h"
#include "Game/Persistence/SaveRecord.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/Weapon/WeaponManager.h"

// What a parsed save does to the game: the fields read whole, in file order.

namespace persistenceapply
{
float clampCoordinate(float value)
{
	const auto limit = static_cast<float>(Persistence::kPositionLimit);
	// The finite test has to come first, because a NaN would pass through std::clamp unchanged.
	// 250000 comes back as 200000, an infinity or a NaN as 0.
	if (!std::isfinite(value))
		return 0.0f;
	return std::clamp(value, -limit, limit);
}

//! Appends a taken bit to a restored-collectible list, starting it again once it is full.
void appendTaken(std::vector<std::uint8_t>& list, std::int32_t value)
{
	// The eleventh entry empties the list and becomes item 0, so a list holds 1 to 10 entries
	// after a call. Just the lowest bit of the value counts: 3 is taken, 2 is not.
	if (static_cast<int>(list.size()) >= Persistence::kCollectibleListMax)
		list.clear();
	list.push_back(static_cast<std::uint8_t>(value & 1));
}

// Packs one entry per bit, lowest bit first, with the byte count rounded up: ten entries give (10
// + 7) / 8 = 2 bytes, and entry 9 becomes bit 1 of byte 1.
std::vector<std::uint8_t> toBits(const std::vector<std::uint8_t>& list)
{
	std::vector<std::uint8_t> bits((list.size() + 7) / 8, 0);
	for (std::size_t k = 0; k < list.size(); ++k)
		if (list[k] != 0)
			bits[k / 8] = static_cast<std::uint8_t>(bits[k / 8] | 1u << (k % 8));
	return bits;
}

void applyInGame(const SSaveRecord& record, Player* player)
{
	ScriptManager* scripts = ScriptManager::getInstance();
	WeaponInventory* inventory = player != nullptr ? player->getInventory() : nullptr;
	const int flag = savetable::flagOf(record.tag);
	if (flag >= 0)
	{
		// Every flag, TWEP and TSAV too, comes back from its value.
		Persistence::setFlag(static_cast<Persistence::E_SAVE_FLAG>(flag), record.ints[0] > 0);
		return;
	}
	switch (record.tag)
	{
	case savetable::kCash:
		if (player != nullptr)
			player->setMoneyFromSave(record.ints[0]);
		break;
	case savetable::kArmour:
		if (player != nullptr)
		{
			// Emptied first so that a second armour record replaces the first instead of adding to
			// it.
			player->armour = 0;
			player->addArmour(record.ints[1]);
		}
		break;
	case savetable::kPosition:
		if (player != nullptr)
		{
			player->setPosition(lumora::core::vector3df(clampCoordinate(record.floats[0]),
														clampCoordinate(record.floats[1]),
														clampCoordinate(record.floats[2])));
			player->respawn();
		}
		break;
	case savetable::kOutfit:
		if (player != nullptr)
			player->setOutfit(record.ints[0], false);
		break;
	case savetable::kRunningScript:
		if (Script* script = scripts != nullptr ? scripts->getBankScript(0, record.ints[0]) : nullptr)
			script->setState(2, record.ints[1]);
		break;
	// The index comes from the file, so it is checked before use. The variable is recorded again
	// as well as set, which keeps it in the lists for the next save.
	case savetable::kVariable:
		if (record.ints[0] >= 0 && record.ints[0] < ScriptManager::kVariableCount && scripts != nullptr)
		{
			scripts->setVariable(record.ints[0], record.ints[1]);
			Persistence::recordVariable(record.ints[0], record.ints[1]);
		}
		break;
	case savetable::kAmmo:
		if (inventory != nullptr && record.ints[0] >= 0 && record.ints[0] < Persistence::kAmmoTypes)
			WeaponManager::setAmmo(record.ints[0], record.ints[1], inventory);
		break;
	case savetable::kWeapon:
		if (inventory != nullptr && record.ints[0] >= 0 && record.ints[0] < Persistence::kWeaponSlots)
		{
			// A locked record does not grant the weapon, but its clip values still go to a weapon
			// the slot already holds.
			if (record.locked == 0)
				WeaponManager::giveWeapon(record.ints[0], inventory, false);
			// An empty slot is not an error of the file: nothing to restore there.
			if (WeaponManager::getWeapon(record.ints[0], inventory) != nullptr)
			{
				WeaponManager::setClipSize(record.ints[0], record.ints[1], inventory);
				WeaponManager::setRoundsInClip(record.ints[0], record.ints[2], inventory);
			}
		}
		break;
	default:
		break;
	}
}

void applyAlways(const SSaveRecord& record, std::vector<std::uint8_t> lists[Persistence::kFamilyCount],
				 bool listSeen[Persistence::kFamilyCount])
{
	switch (record.tag)
	{
	case savetable::kStat:
		if (record.ints[0] >= 0 && record.ints[0] < saveprogress::statCount())
			saveprogress::restoreStat(record.ints[0], record.ints[1]);
		break;
	case savetable::kAchievement:
		if (record.ints[0] >= 0 && record.ints[0] < saveprogress::achievementCount())
			saveprogress::restoreUnlocked(record.ints[0]);
		break;
	case savetable::kMask:
		if (record.ints[0] >= 0 && record.ints[0] < Persistence::kMaskCount)
			StoryManager::getInstance()->getMissionManager().getMissionMasks()[record.ints[0]] =
				static_cast<std::uint32_t>(record.ints[1]);
		break;
	case savetable::kHidden:
	case savetable::kBadge:
	{
		const int family = record.tag == savetable::kHidden ? Persistence::kHiddenFamily : Persistence::kBadgeFamily;
		listSeen[family] = true;
		appendTaken(lists[family], record.ints[0]);
		break;
	}
	default:
		break;
	}
}
} // namespace persistenceapply

void applySaveRecords(const std::vector<SSaveRecord>& records, bool inGame)
{
	Player* player = Player::currentPlayer;
	if (inGame)
	{
		// The story starts again in its loading form before the fields are applied.
		StoryManager::getInstance()->startStory(true, -1);
		// Has to happen before the loop, because each variable record is recorded again as it is
		// applied; older entries would stay in front of the file's.
		Persistence::clearRecordedVariables();
		// The story's reset keeps the masks; a loaded story has only the file's.
		std::uint32_t* masks = StoryManager::getInstance()->getMissionManager().getMissionMasks();
		for (int i = 0; i < Persistence::kMaskCount; ++i)
			masks[i] = 0;
		if (player != nullptr)
			player->armour = 0;
	}
	std::vector<std::uint8_t> lists[Persistence::kFamilyCount];
	bool listSeen[Persistence::kFamilyCount] = {};
	for (const SSaveRecord& record : records)
	{
		if (inGame)
			persistenceapply::applyInGame(record, player);
		persistenceapply::applyAlways(record, lists, listSeen);
	}
	// The bits are built after the last record, since a list that starts again changes the items
	// it held before.
	for (int family = 0; family < Persistence::kFamilyCount; ++family)
		Persistence::setTakenBits(family, persistenceapply::toBits(lists[family]));
}
