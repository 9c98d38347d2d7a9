#ifndef GAME_WEAPON_WEAPONMANAGER_H
#define GAME_WEAPON_WEAPONMANAGER_H

#include <cstdint>

class Character;
class LevelObject;
class Weapon;
struct WeaponInventory;

namespace lumora
{
namespace scene
{
class ISceneNode;
} // namespace scene
} // namespace lumora

//! One row of the weapon shop's price table.
struct SShopPrice
{
	std::int32_t price;
	//! index x 65536 + kind (251 weapon, 133 other goods).
	std::int32_t itemCode;
	std::int32_t textId;
	const char* key;
	std::int32_t flag;
};

//! Every operation on a player's weapons, taking the inventory (and the character) as arguments;
//! its only state is the two nodes it last put into the hands.
class WeaponManager
{
public:
	static constexpr int kShopRows = 12;
	static constexpr int kShopKindWeapon = 251;
	static constexpr int kShopKindGoods = 133;
	//! The shop's price table, in its order.
	static const SShopPrice kShopPrices[kShopRows];
	//! The metatype each inventory index is made from; -1 for index 0.
	static int metatypeOfIndex(int index);

	//! A new inventory holding a weapon per type with only the fists owned; the caller destroys it.
	//! Fists whose template cannot be made (no level loaded) are bare ones, so a hand is never empty.
	static WeaponInventory* createInventory();
	//! The weapon object of an inventory index from its template, hidden and frozen; null for an
	//! index outside 1-15 or when the template cannot be made.
	static Weapon* createWeapon(int index);
	static void destroy(WeaponInventory* inventory);
	//! At a level's load: reserves all the weapon blocks that are kept (Weapon::keptBlocks), so
	//! that a level's play leaves no more behind than its load did.
	static void prepare();
	static void update();

	static bool hasWeapons(const WeaponInventory* inventory);
	static void setInfiniteAmmo(WeaponInventory* inventory, bool value);
	static bool hasInfiniteAmmo(const WeaponInventory* inventory);
	//! The counter; at least 1 with infinite ammunition; 0 outside 0-10.
	static int getAmmo(int ammoType, const WeaponInventory* inventory);
	//! Nothing for a type outside 0-10 (logged when not negative) or for counter 9; never lowers a
	//! counter with infinite ammunition.
	static void setAmmo(int ammoType, int value, WeaponInventory* inventory);
	static Weapon* getWeapon(int index, const WeaponInventory* inventory);
	static Weapon* getCurrentWeapon(const WeaponInventory* inventory);
	static int getMeleeWeaponIndex(const WeaponInventory* inventory);
	static int getBestWeaponIndex(const WeaponInventory* inventory);
	static bool hasFirearm(const WeaponInventory* inventory);
	//! What the owned weapons (and the armour) are worth at the shop's prices.
	static int getOwnedWeaponsValue(const WeaponInventory* inventory, int armour);
	static bool canUseInVehicle(Character* character, const Weapon* weapon);
	static bool canUseNow(Character* character, const Weapon* weapon);
	//! Steps through the owned weapons (+1, or -1 for any negative step), seated only through the
	//! ones the vehicle allows; answers the type now current.
	static int selectNextWeapon(Character* character, WeaponInventory* inventory, int step);
	static void selectWeapon(Character* character, int index, WeaponInventory* inventory);
	static void equipCurrent(Character* character, WeaponInventory* inventory);
	static lumora::scene::ISceneNode* attachToHand(Character* character, Weapon* weapon, bool left);
	//! Stores a weapon at its type (the inventory then owns it), or grows the clip of the one there
	//! (the caller keeps it); a type outside 1-15 is refused with a log line.
	static void addWeapon(Weapon* weapon, WeaponInventory* inventory);
	//! Answers the weapon type now usable: a second pistol or machine pistol gives the pair; -1 (a
	//! log line) for an index the inventory does not hold.
	static int giveWeapon(int index, WeaponInventory* inventory, bool withAmmo);
	static void unlockAllWeapons(WeaponInventory* inventory);
	//! Locks it; the fists are never taken, and a held weapon taken leaves the fists current.
	static void removeWeapon(int index, WeaponInventory* inventory);
	//! Locks all but the fists, which become current, and empties the counters.
	static void removeAllWeapons(WeaponInventory* inventory);

	// What the save loader sets; false (with a log line) for an index outside 1-15 (a counter outside
	// 0-10), a negative value, or a filled counter 9. A counter is taken as it is, infinite or not.
	static bool setClipSize(int index, int value, WeaponInventory* inventory);
	static bool setRoundsInClip(int index, int value, WeaponInventory* inventory);
	static bool setCounter(int ammoType, int value, WeaponInventory* inventory);

	static lumora::scene::ISceneNode* getRightHandNode() { return rightHandNode; }
	static lumora::scene::ISceneNode* getLeftHandNode() { return leftHandNode; }

private:
	static lumora::scene::ISceneNode* rightHandNode;
	static lumora::scene::ISceneNode* leftHandNode;
};

#endif
