// The weapon shop's prices, and what the owned weapons are worth at them.
#include <cstdint>

#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/Weapon/WeaponManager.h"

namespace weaponshopprices
{
// Packs index and kind into one code: item(3, 251) is 3 x 65536 + 251 = 196859. The kind must stay
// below 65536 for the two halves to be split again.
constexpr std::int32_t item(int index, int kind)
{
	return index * 65536 + kind;
}

constexpr int kArmourItem = item(1, WeaponManager::kShopKindGoods);
//! Percent of the price an owned weapon is worth; twice that when its pair is owned too.
constexpr int kShare = 10;
constexpr int kPairedShare = 20;

// A weapon object exists for types the player does not own too, so the lock decides, not the
// pointer alone.
bool owns(const WeaponInventory* inventory, int index)
{
	const Weapon* weapon = WeaponManager::getWeapon(index, inventory);
	return weapon != nullptr && !weapon->isLocked();
}
} // namespace weaponshopprices

// Types 5 and 8 have no row; they count only by doubling the share of types 3 and 7.
const SShopPrice WeaponManager::kShopPrices[kShopRows] = {
	{100, weaponshopprices::item(2, kShopKindGoods), 12363, "health", 0},
	{200, weaponshopprices::item(1, kShopKindGoods), 12364, "vest", 0},
	{50, weaponshopprices::item(2, kShopKindWeapon), 12365, "bat", 0},
	{120, weaponshopprices::item(13, kShopKindWeapon), 12367, "cocktail", 0},
	{300, weaponshopprices::item(12, kShopKindWeapon), 12368, "grenade", 0},
	{250, weaponshopprices::item(3, kShopKindWeapon), 12357, "beretta", 0},
	{750, weaponshopprices::item(7, kShopKindWeapon), 12358, "uzi", 0},
	{1000, weaponshopprices::item(6, kShopKindWeapon), 12359, "shotgun", 0},
	{1500, weaponshopprices::item(9, kShopKindWeapon), 12360, "ak47", 1},
	{2500, weaponshopprices::item(14, kShopKindWeapon), 12361, "sniper", 1},
	{2000, weaponshopprices::item(10, kShopKindWeapon), 12366, "flamethrower", 1},
	{5000, weaponshopprices::item(11, kShopKindWeapon), 12362, "rpg", 1},
};

int WeaponManager::getOwnedWeaponsValue(const WeaponInventory* inventory, int armour)
{
	if (inventory == nullptr)
		return 0;
	std::int64_t value = 0;
	// The vest row is scaled by the armour left: with its price of 200, armour 100 adds 100 x 200
	// x 10 / 20000 = 10.
	for (const SShopPrice& row : kShopPrices)
	{
		// Undoes the packing: 196859 gives kind 251 and index 3.
		const int kind = row.itemCode & 0xFFFF;
		const int index = row.itemCode >> 16;
		if (kind == kShopKindWeapon && weaponshopprices::owns(inventory, index))
		{
			// At a price of 250, type 3 alone adds 25; with type 5 owned as well it adds 50.
			const bool paired = (index == 3 && weaponshopprices::owns(inventory, 5)) ||
								(index == 7 && weaponshopprices::owns(inventory, 8));
			value += static_cast<std::int64_t>(row.price) * (paired ? weaponshopprices::kPairedShare : weaponshopprices::kShare) /
					 100;
		}
		else if (row.itemCode == weaponshopprices::kArmourItem && armour > 0)
			value += static_cast<std::int64_t>(armour) * row.price * 10 / 20000;
	}
	// The sum is kept in 64 bits and capped, so a large armour value cannot wrap the result.
	return value > INT32_MAX ? INT32_MAX : static_cast<int>(value);
}
