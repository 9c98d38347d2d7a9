/*
 * Sells the twelve entries of a fixed table. buildRows turns the arrows' page into shop rows with
 * price, state and icon, and buy applies the confirmed entry to the current player, takes the
 * money and rebuilds the rows. Both use getPrice, so the amount shown and the amount charged come
 * from the same calculation.
 */
#include "Game/Menus/WeaponShopState.h"

#include <cstdint>
#include <cstdio>

#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetShop.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponManager.h"

namespace weaponshopstate
{
constexpr int kKindItem = 133;
constexpr int kKindWeapon = 251;
constexpr int kItemVest = 1;
constexpr int kItemHealth = 2;
constexpr int kStateLocked = 4;
constexpr int kSoundBought = 265;
constexpr int kNoWeaponType = 1;

struct SShopItem
{
	int price;
	std::int32_t item; //!< low 16 bits kind, high 16 bits value
	int nameId;
	const char* icon;
	bool lockedInService;
};

constexpr std::int32_t item(int kind, int value)
{
	// Weapon 13 packs to (13 << 16) | 251 = 852219. Shifting as unsigned keeps a large value from
	// overflowing a signed int.
	return static_cast<std::int32_t>((static_cast<std::uint32_t>(value) << 16) | static_cast<std::uint32_t>(kind));
}

constexpr SShopItem kItems[WeaponShopState::kItemCount] = {
	{100, item(kKindItem, kItemHealth), 12363, "health", false},
	{200, item(kKindItem, kItemVest), 12364, "vest", false},
	{50, item(kKindWeapon, 2), 12365, "bat", false},
	{120, item(kKindWeapon, 13), 12367, "cocktail", false},
	{300, item(kKindWeapon, 12), 12368, "grenade", false},
	{250, item(kKindWeapon, 3), 12357, "beretta", false},
	{750, item(kKindWeapon, 7), 12358, "uzi", false},
	{1000, item(kKindWeapon, 6), 12359, "shotgun", false},
	{1500, item(kKindWeapon, 9), 12360, "ak47", true},
	{2500, item(kKindWeapon, 14), 12361, "sniper", true},
	{2000, item(kKindWeapon, 10), 12366, "flamethrower", true},
	{5000, item(kKindWeapon, 11), 12362, "rpg", true},
};

int kindOf(const SShopItem& entry)
{
	return entry.item & 0xFFFF;
}

int valueOf(const SShopItem& entry)
{
	// The mask drops the sign bits that the right shift would bring in for a negative packed
	// number.
	return (entry.item >> 16) & 0xFFFF;
}

} // namespace weaponshopstate

int WeaponShopState::getPrice(int index) const
{
	if (index < 0 || index >= kItemCount)
		return 0;
	// The fraction is cut off, not rounded: 50 at a factor of 0.25 is 12.5 and costs 12.
	return static_cast<int>(static_cast<float>(weaponshopstate::kItems[index].price) * priceFactor);
}

void WeaponShopState::onActivate()
{
	ServiceMenuState::onActivate();
	takeShopWidgets(kItemCount);
}

void WeaponShopState::buildRows()
{
	using namespace weaponshopstate;
	MenuManager& manager = MenuManager::getInstance();
	auto* shop = dynamic_cast<WidgetShop*>(manager.getWidget(kShopWidget));
	const int page = currentPage();
	const Player* player = Player::currentPlayer;
	if (shop != nullptr)
	{
		shop->clearRows();
		for (int row = 0; row < kRowsPerPage; ++row)
		{
			const int index = page * kRowsPerPage + row;
			// Rows from here on stay as clearRows left them. Twelve items fill pages 0 to 2
			// exactly, so this stops only a page beyond those.
			if (index >= kItemCount)
				break;
			const SShopItem& entry = kItems[index];
			const int price = getPrice(index);
			// The lock applies only while inGame is false, and it replaces the money check instead
			// of adding to it.
			int rowState = !inGame && entry.lockedInService ? kStateLocked : affordability(price);
			if (player != nullptr && kindOf(entry) == kKindItem)
			{
				// Full armour or full health makes the item pointless, so only the enabled bit is
				// cleared and the other state bits stay.
				if ((valueOf(entry) == kItemVest && player->armour >= Player::kMaxArmour)
					|| (valueOf(entry) == kItemHealth && player->health == player->maxHealth))
					rowState &= ~WidgetShop::kRowEnabled;
			}
			char icon[64];
			// The icon follows the final row state, so this has to come after the armour and
			// health check: an enabled vest row uses "vest_sel", a disabled one "vest".
			std::snprintf(icon, sizeof(icon), "%s%s", entry.icon, (rowState & WidgetShop::kRowEnabled) != 0 ? "_sel" : "");
			shop->setRow(row, entry.nameId, price, static_cast<std::uint8_t>(rowState), icon);
		}
		shop->refresh();
	}
	refreshMoneyAndPages();
}

void WeaponShopState::buy(int index)
{
	using namespace weaponshopstate;
	Player* player = Player::currentPlayer;
	if (player == nullptr || index < 0 || index >= kItemCount)
		return;
	const SShopItem& entry = kItems[index];
	const int price = getPrice(index);
	// Checked again at the purchase itself, since the row state dates from the last time the rows
	// were built.
	if (!player->isMoneyUnlimited() && player->getMoney() < price)
		return;
	if (kindOf(entry) == kKindWeapon)
	{
		const Weapon* held = player->getWeapon();
		// Read before the new weapon is given and selected, because the seated case below has to
		// return to it.
		const int before = held != nullptr ? held->getType() : kNoWeaponType;
		const int given = WeaponManager::giveWeapon(valueOf(entry), player->getInventory(), true);
		if (given >= 0)
		{
			player->switchToWeapon(given);
			const Weapon* weapon = WeaponManager::getWeapon(given, player->getInventory());
			// A seated player keeps the new weapon but goes back to the earlier type if the new
			// one cannot be used in a vehicle.
			if (player->isSeated() && !WeaponManager::canUseInVehicle(player, weapon))
				player->switchToWeapon(before);
		}
	}
	else if (valueOf(entry) == kItemVest)
	{
		player->armour = 0;
		player->addArmour(Player::kMaxArmour);
	}
	else if (valueOf(entry) == kItemHealth)
		player->health = player->getMaxHealth();
	player->spendMoney(price);
	MenuManager::getInstance().playUISound(kSoundBought);
	// Less money and fuller armour or health can disable rows, so all visible ones are worked out
	// again.
	buildRows();
}
