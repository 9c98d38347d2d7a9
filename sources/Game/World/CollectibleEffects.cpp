/*
 * Applies a pickup to the current player. tryCollect is the gate: it refuses a pickup that is not
 * ready or would be wasted, and otherwise has collect apply the effect, playPickupSound choose the
 * sound, and takeAway and reportAndSave finish the job in an order that depends on the one-shot
 * flag. Effects reach the player, the wanted level, the achievements and the weapon inventory;
 * sounds go through one replaceable function pointer shared by all collectibles.
 */
#include <cstdio>
#include <string>

#include "Core/GameText.h"
#include "Game/Achievements/Achievements.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"
#include "Game/Player/PlayerUpdateGlobals.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Persistence/Persistence.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/Collectible.h"
#include "IO/Audio/SoundManager.h"

// What taking a pickup does: the effect, the sound, the family count and the save.
namespace collectibleeffects
{
//! Kinds 6-15: the weapon given and the ammunition type that receives the value (-1: none).
struct SWeaponPickup
{
	int weapon;
	int ammo;
};
constexpr SWeaponPickup kWeaponPickups[] = {{3, 0},  {2, -1}, {9, 1}, {10, 1}, {12, 6},
											{13, 7}, {6, 3},  {7, 4}, {11, 5}, {14, 8}};
//! The current weapon type after which any new weapon is taken into the hand.
constexpr int kLastWeaponType = 15;

void playThroughSoundManager(int id)
{
	SoundManager::getInstance()->play(id, nullptr, false, 0);
}

// Not null at any time: setSoundPlayer turns null back into the default, so playPickupSound calls
// it unchecked.
Collectible::FPlaySound gPlaySound = playThroughSoundManager;

int wantedLevel()
{
	// Without a manager the level counts as 0, and tryCollect then refuses a reducer.
	const WantedLevelManager* wanted = WantedLevelManager::peekInstance();
	return wanted != nullptr ? wanted->getLevel() : 0;
}

} // namespace collectibleeffects

void Collectible::setSoundPlayer(FPlaySound player)
{
	collectibleeffects::gPlaySound = player != nullptr ? player : collectibleeffects::playThroughSoundManager;
}

bool Collectible::tryCollect()
{
	Player* player = Player::currentPlayer;
	if (!isReady() || kind < 0 || kind > kLastKind || player == nullptr)
		return false;
	// A full player leaves the pickup lying: a refusal returns before anything has changed.
	if (kind == kArmour && player->armour >= Player::kMaxArmour)
		return false;
	if (kind == kHealth && player->health >= player->maxHealth)
		return false;
	if (kind == kReducer && collectibleeffects::wantedLevel() == 0)
		return false;
	collect();
	playPickupSound();
	// A one-shot is destroyed by takeAway: it reports and saves first.
	if ((flags & kFlagOneShot) != 0)
	{
		reportAndSave();
		takeAway();
		return true;
	}
	// This object outlives takeAway, so the save may follow it.
	takeAway();
	reportAndSave();
	return true;
}

void Collectible::collect()
{
	// Without a player the money, armour and health gains are skipped, yet their achievements are
	// still reported.
	Player* player = Player::currentPlayer;
	switch (kind)
	{
	case kMoney:
		if (player != nullptr)
			player->addMoney(value);
		Achievements::onMoneyPickup(value);
		break;
	case kArmour:
		if (player != nullptr)
			player->addArmour(value);
		Achievements::onArmourPickup(getIndex());
		break;
	case kHealth:
		if (player != nullptr)
			player->addHealth(value);
		Achievements::onHealthPickup(getIndex());
		break;
	case kHidden:
		Achievements::markKind3Collected(getIndex());
		break;
	case kBadge:
		Achievements::markKind4Collected(getIndex());
		break;
	case kReducer:
		WantedLevelManager::getInstance()->setLevel(collectibleeffects::wantedLevel() - value);
		Achievements::onWantedLevelLost(value);
		break;
	default: {
		if (kind < kFirstWeapon || kind > kLastKind)
			break;
		// Row 0 belongs to kFirstWeapon: kind 6 gives weapon 3 and adds to ammunition type 0,
		// while kind 7 gives weapon 2 and no ammunition.
		const collectibleeffects::SWeaponPickup& row = collectibleeffects::kWeaponPickups[kind - kFirstWeapon];
		giveWeapon(row.weapon);
		if (row.ammo >= 0)
		{
			WeaponInventory* inventory = Player::currentPlayer != nullptr ? Player::currentPlayer->getInventory() : nullptr;
			// setAmmo takes the new total, so the value is added to what is held: 20 rounds and a
			// value of 30 store 50.
			WeaponManager::setAmmo(row.ammo, WeaponManager::getAmmo(row.ammo, inventory) + value, inventory);
		}
		break;
	}
	}
}

void Collectible::giveWeapon(int index)
{
	Player* player = Player::currentPlayer;
	if (player == nullptr)
		return;
	// The weapon returned, not the index asked for, decides the checks and the switch below.
	const int given = WeaponManager::giveWeapon(index, player->getInventory(), false);
	if (!WeaponManager::canUseNow(player, WeaponManager::getWeapon(given, player->getInventory())))
		return;
	const int current = player->weaponType();
	// Weapons are ranked by number: with 3 in hand a new 9 is drawn, with 12 in hand it stays
	// stowed, and with 15 in hand whatever was given is drawn.
	if (current < given || current == collectibleeffects::kLastWeaponType)
	{
		if (CHudManager* hud = CHudManager::getInstance())
			hud->resetWeaponSelector();
		player->switchToWeapon(given);
	}
}

void Collectible::playPickupSound()
{
	int id = -1;
	switch (kind)
	{
	case kMoney:
		id = kSoundMoney;
		break;
	case kArmour:
		id = kSoundArmour;
		break;
	case kHealth:
	case kHidden:
	case kBadge:
		id = kSoundHealth;
		break;
	case kReducer:
		id = kSoundReducer;
		break;
	default:
		if (kind >= kFirstWeapon && kind <= kLastKind)
			id = kSoundWeapon;
		break;
	}
	if (id >= 0)
		collectibleeffects::gPlaySound(id);
}

void Collectible::reportAndSave()
{
	const int meta = getMetatype();
	if (meta == kHiddenMetatype || meta == kBadgeMetatype)
	{
		// Set before countCollected runs, so a count that reads this flag includes the pickup just
		// taken.
		collected = 1;
		const bool hidden = meta == kHiddenMetatype;
		char count[32];
		// Two int values of 11 characters each, the slash, the space and the terminator need 25
		// bytes at most, so 32 suffice.
		std::snprintf(count, sizeof(count), "%d/%d ", countCollected(hidden ? kHidden : kBadge), kFamilyTotal);
		const std::string line = std::string(count) + gameText(hidden ? kHiddenTextId : kBadgeTextId);
		MenuManager::getInstance().setHudText(kHudTextSlot, line.c_str());
		messageCountdown = kMessageMs;
	}
	// Runs for every kind, not just for the two hidden families.
	Persistence save;
	save.save();
}
