/*
 * Makes, changes and destroys weapon inventories. A slot's index is also the weapon's type, and
 * owning a weapon means that its slot is filled and unlocked: giveWeapon unlocks, removeWeapon
 * locks, and the weapons themselves live until destroy. Ammunition is kept apart from the weapons,
 * in counters by ammunition type that several weapons may share. hasWeapons records whether
 * anything beyond the fists is owned, so code that changes locks has to keep it in step.
 */
#include "Game/Weapon/WeaponManager.h"

#include <cstdint>
#include <limits>

#include "Game/Characters/Character.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "Game/World/GameObjectManager.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ITimelineController.h"

namespace weaponmanager
{
constexpr const char* kLogName = "WeaponManager";
constexpr int kFirstOwnable = 2;
constexpr int kLastIndex = WeaponInventory::kWeaponCount - 1;
// Keeps index 15 out of the search for the best weapon.
constexpr int kLastBestIndex = 14;
constexpr int kMountedGunType = 4;
//! Ammunition that no pickup or purchase ever fills.
constexpr int kUnfilledAmmo = 9;

//! The fifteen weapon templates, by inventory index.
constexpr int kMetatypes[WeaponInventory::kWeaponCount] = {-1, 93, 10, 12, 117, 76, 194, 245, 77, 0, 94, 176, 124, 159, 197, 26};

// Index 0 is refused, because its slot stays empty and its metatype is -1.
bool isIndex(int index)
{
	return index >= WeaponInventory::kFistIndex && index <= kLastIndex;
}

bool isAmmoType(int ammoType)
{
	return ammoType >= 0 && ammoType < WeaponInventory::kAmmoCount;
}

// Neither argument is checked: callers pass an inventory that is not null and an index within the
// slots.
bool owns(const WeaponInventory* inventory, int index)
{
	const Weapon* weapon = inventory->weapons[index];
	return weapon != nullptr && !weapon->isLocked();
}

//! Whether anything but the fists is owned.
bool ownsMoreThanFists(const WeaponInventory* inventory)
{
	for (int index = kFirstOwnable; index <= kLastIndex; ++index)
		if (owns(inventory, index))
			return true;
	return false;
}

//! Used when no templates can be made (no level loaded): a character still has its hands.
Weapon* makeBareFists()
{
	auto* fists = new Weapon();
	fists->setType(WeaponInventory::kFistIndex);
	return fists;
}
} // namespace weaponmanager

lumora::scene::ISceneNode* WeaponManager::rightHandNode = nullptr;
lumora::scene::ISceneNode* WeaponManager::leftHandNode = nullptr;

int WeaponManager::metatypeOfIndex(int index)
{
	// Index 0 yields -1 from the table, the same answer as an index outside it.
	return index >= 0 && index < WeaponInventory::kWeaponCount ? weaponmanager::kMetatypes[index] : -1;
}

WeaponInventory* WeaponManager::createInventory()
{
	auto* inventory = new WeaponInventory();
	// createWeapon refuses index 0, so that slot stays null, as does one whose weapon cannot be
	// made. Each success sets its bit, index 3 setting 8, so that destroy lowers only the counts
	// raised here.
	if (GameObjectManager::getInstance() != nullptr)
		for (int index = 0; index < WeaponInventory::kWeaponCount; ++index)
		{
			inventory->weapons[index] = createWeapon(index);
			if (inventory->weapons[index] != nullptr)
				inventory->countedWeapons |= static_cast<std::uint16_t>(1u << index);
		}
	// The fists slot must not stay null: it is the fallback index throughout and is used unchecked
	// just below. Bare fists get no bit in countedWeapons, since nothing counted them.
	if (inventory->weapons[WeaponInventory::kFistIndex] == nullptr)
	{
		static bool reported = false;
		if (!reported)
			lumora::os::Printer::log(weaponmanager::kLogName, "no fists template; an inventory gets bare fists",
									 lumora::ELL_WARNING);
		reported = true;
		inventory->weapons[WeaponInventory::kFistIndex] = weaponmanager::makeBareFists();
	}
	inventory->weapons[WeaponInventory::kFistIndex]->unlock();
	inventory->currentIndex = WeaponInventory::kFistIndex;
	return inventory;
}

// Returns a hidden weapon made from the template at that index, or null on failure. The type count
// is raised last, so a failed attempt never raises it; the caller has to remember the success for
// destroy to undo it.
Weapon* WeaponManager::createWeapon(int index)
{
	if (!weaponmanager::isIndex(index))
		return nullptr;
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "weapon %d: no level loaded, no template to make it from", index);
		return nullptr;
	}
	LevelObject* object = objects->createFromMetatype(weaponmanager::kMetatypes[index]);
	if (object == nullptr)
		return nullptr;
	auto* weapon = dynamic_cast<Weapon*>(object);
	if (weapon == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "weapon %d: metatype %d is not a weapon; no weapon", index,
								  weaponmanager::kMetatypes[index]);
		// No pointer to the wrong object reaches the caller, so it has to be deleted here.
		delete object;
		return nullptr;
	}
	if (lumora::scene::ISceneNode* node = weapon->getSceneNode())
	{
		if (!node->getAnimators().empty() && node->getAnimators().front() != nullptr)
			if (lumora::scene::ITimelineController* timeline = node->getAnimators().front()->getTimelineCtrl())
			{
				// Speed 0 holds the model at the first pose of its clip.
				timeline->jumpTo(timeline->getCurrentClipStart());
				timeline->setSpeed(0.0f);
			}
		node->setVisible(false);
	}
	objects->incrementTypeCount(weapon->getCountedCategory());
	return weapon;
}

void WeaponManager::destroy(WeaponInventory* inventory)
{
	if (inventory == nullptr)
		return;
	GameObjectManager* objects = GameObjectManager::getInstance();
	for (int index = 0; index < WeaponInventory::kWeaponCount; ++index)
	{
		// A reference to the slot, so that setting it to null after the delete clears the
		// inventory's own pointer.
		Weapon*& weapon = inventory->weapons[index];
		if (weapon == nullptr)
			continue;
		if (objects != nullptr)
		{
			// Only what createWeapon counted is uncounted; a weapon still listed leaves its list.
			if ((inventory->countedWeapons & (1u << index)) != 0)
				objects->decrementTypeCount(weapon->getCountedCategory());
			// Unlinking must come before the delete, or a list that still held the weapon would
			// keep a dangling pointer. The type count is lowered before it too, as it asks the
			// weapon for its category.
			objects->unlinkObject(weapon);
		}
		delete weapon;
		weapon = nullptr;
	}
	delete inventory;
}

void WeaponManager::prepare()
{
	// Room for the weapons of the people who die at once in a busy town: each is made, dropped
	// and destroyed in the frame of the death.
	Weapon::reserveKeptBlocks();
}

void WeaponManager::update() {}

bool WeaponManager::hasWeapons(const WeaponInventory* inventory)
{
	return inventory != nullptr && inventory->hasWeapons != 0;
}

void WeaponManager::setInfiniteAmmo(WeaponInventory* inventory, bool value)
{
	if (inventory != nullptr)
		inventory->infiniteAmmo = value ? 1 : 0;
}

bool WeaponManager::hasInfiniteAmmo(const WeaponInventory* inventory)
{
	return inventory != nullptr && inventory->infiniteAmmo != 0;
}

// With infinite ammunition an empty counter reads as 1, so a caller sees something left to fire;
// the stored counter does not change. An unknown type or a null inventory reads as 0.
int WeaponManager::getAmmo(int ammoType, const WeaponInventory* inventory)
{
	if (inventory == nullptr || !weaponmanager::isAmmoType(ammoType))
		return 0;
	const int counter = inventory->ammo[ammoType];
	return counter <= 0 && inventory->infiniteAmmo != 0 ? 1 : counter;
}

void WeaponManager::setAmmo(int ammoType, int value, WeaponInventory* inventory)
{
	if (inventory == nullptr || ammoType < 0)
		return;
	if (ammoType >= WeaponInventory::kAmmoCount)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "ammunition type %d is outside the %d counters; not set", ammoType,
								  WeaponInventory::kAmmoCount);
		return;
	}
	if (ammoType == weaponmanager::kUnfilledAmmo)
		return;
	// Under infinite ammunition a counter can only rise: at 50, a call with 30 is ignored and one
	// with 80 is stored.
	if (inventory->infiniteAmmo != 0 && inventory->ammo[ammoType] >= value)
		return;
	inventory->ammo[ammoType] = value;
}

Weapon* WeaponManager::getWeapon(int index, const WeaponInventory* inventory)
{
	if (inventory == nullptr || index < 0 || index >= WeaponInventory::kWeaponCount)
		return nullptr;
	return inventory->weapons[index];
}

Weapon* WeaponManager::getCurrentWeapon(const WeaponInventory* inventory)
{
	return inventory == nullptr ? nullptr : getWeapon(inventory->currentIndex, inventory);
}

// Index 2 is preferred when owned, and the fists serve otherwise.
int WeaponManager::getMeleeWeaponIndex(const WeaponInventory* inventory)
{
	return inventory != nullptr && weaponmanager::owns(inventory, 2) ? 2 : WeaponInventory::kFistIndex;
}

int WeaponManager::getBestWeaponIndex(const WeaponInventory* inventory)
{
	if (inventory == nullptr)
		return WeaponInventory::kFistIndex;
	// A higher index counts as better, so with 3 and 9 owned the answer is 9. Ammunition plays no
	// part in the choice.
	for (int index = weaponmanager::kLastBestIndex; index >= weaponmanager::kFirstOwnable; --index)
		if (weaponmanager::owns(inventory, index))
			return index;
	return WeaponInventory::kFistIndex;
}

bool WeaponManager::hasFirearm(const WeaponInventory* inventory)
{
	if (inventory == nullptr)
		return false;
	for (int index = WeaponInventory::kFistIndex; index <= weaponmanager::kLastIndex; ++index)
		if (weaponmanager::owns(inventory, index) && inventory->weapons[index]->isFirearm())
			return true;
	return false;
}

void WeaponManager::selectWeapon(Character* character, int index, WeaponInventory* inventory)
{
	if (inventory == nullptr)
		return;
	if (!weaponmanager::isIndex(index))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "weapon index %d is outside 1-%d; not selected", index,
								  weaponmanager::kLastIndex);
		return;
	}
	// equipCurrent is given no index, so the choice has to be stored before the call.
	inventory->currentIndex = index;
	equipCurrent(character, inventory);
}

// The weapon's type decides the slot. An empty slot takes the weapon, which destroy will then
// delete; a filled slot only grows its clip size by the newcomer's, and the newcomer is not
// stored, so it stays outside the inventory's ownership.
void WeaponManager::addWeapon(Weapon* weapon, WeaponInventory* inventory)
{
	if (weapon == nullptr || inventory == nullptr)
		return;
	const int type = weapon->getType();
	if (!weaponmanager::isIndex(type))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "a weapon of type %d has no inventory place; not added", type);
		return;
	}
	Weapon* held = inventory->weapons[type];
	// Without this test, adding the weapon already in the slot would double its clip size.
	if (held == weapon)
		return;
	if (held == nullptr)
	{
		inventory->weapons[type] = weapon;
		return;
	}
	// The sum is taken in 64 bits because two large clip sizes could overflow an int; the result
	// is capped at 2147483647.
	const std::int64_t grown = static_cast<std::int64_t>(held->getClipSize()) + weapon->getClipSize();
	held->setClipSize(static_cast<int>(grown > std::numeric_limits<std::int32_t>::max()
										   ? std::numeric_limits<std::int32_t>::max()
										   : grown));
}

// Returns the type of the weapon gained, or -1 if nothing could be given. The first gift of an
// index unlocks it; a further gift of 3 or 7 unlocks its pair at 5 or 8 and returns the pair's
// type, even when the pair was owned already. Any other repeat only brings ammunition.
int WeaponManager::giveWeapon(int index, WeaponInventory* inventory, bool withAmmo)
{
	if (inventory == nullptr)
		return -1;
	if (!weaponmanager::isIndex(index) || inventory->weapons[index] == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "weapon %d: no such weapon in the inventory; nothing given", index);
		return -1;
	}
	Weapon* weapon = inventory->weapons[index];
	int result = weapon->getType();
	Weapon* pair = nullptr;
	if (weapon->isLocked())
	{
		weapon->unlock();
		if (result != WeaponInventory::kFistIndex)
			inventory->hasWeapons = 1;
	}
	else if (index == 3 || index == 7)
	{
		// A second pistol or machine pistol makes the pair.
		pair = inventory->weapons[index == 3 ? 5 : 8];
		if (pair != nullptr)
		{
			if (pair->isLocked())
			{
				pair->unlock();
				if (result != WeaponInventory::kFistIndex)
					inventory->hasWeapons = 1;
			}
			result = pair->getType();
		}
	}
	if (!withAmmo)
		return result;
	const int ammoType = weapon->getAmmoType();
	// The result still names the weapon when it has no counter to fill, or uses the one that stays
	// unfilled.
	if (!weaponmanager::isAmmoType(ammoType) || ammoType == weaponmanager::kUnfilledAmmo)
		return result;
	const std::int64_t have = getAmmo(ammoType, inventory);
	// A pair adds one clip of its own size, anything else two clips: 30 rounds and a clip size of
	// 12 make 54. The 64-bit sum is capped before it is stored.
	const std::int64_t add = pair != nullptr ? pair->getClipSize() : 2 * static_cast<std::int64_t>(weapon->getClipSize());
	std::int64_t total = have + add;
	if (total > std::numeric_limits<std::int32_t>::max())
		total = std::numeric_limits<std::int32_t>::max();
	// Keeps the same rule as setAmmo: under infinite ammunition the counter may rise but not fall.
	if (inventory->infiniteAmmo == 0 || inventory->ammo[ammoType] < total)
		inventory->ammo[ammoType] = static_cast<std::int32_t>(total);
	return result;
}

void WeaponManager::unlockAllWeapons(WeaponInventory* inventory)
{
	if (inventory == nullptr)
		return;
	for (int index = WeaponInventory::kFistIndex; index <= weaponmanager::kLastIndex; ++index)
	{
		Weapon* weapon = inventory->weapons[index];
		// The mounted gun is passed over and keeps its lock, so unlocking everything does not put
		// it in the player's hands.
		if (weapon != nullptr && weapon->isLocked() && weapon->getType() != weaponmanager::kMountedGunType)
			weapon->unlock();
	}
	inventory->hasWeapons = weaponmanager::ownsMoreThanFists(inventory) ? 1 : 0;
}

// The weapon stays in its slot, locked, so that giveWeapon can unlock it again later. Its
// ammunition counter is left as it is, since other weapons may draw on it.
void WeaponManager::removeWeapon(int index, WeaponInventory* inventory)
{
	if (inventory == nullptr)
		return;
	if (index == WeaponInventory::kFistIndex)
	{
		lumora::os::Printer::log(weaponmanager::kLogName, "the fists cannot be taken away", lumora::ELL_WARNING);
		return;
	}
	if (!weaponmanager::isIndex(index) || inventory->weapons[index] == nullptr)
		return;
	inventory->weapons[index]->lock();
	// The hands are what is left of a weapon taken away while held.
	if (inventory->currentIndex == index)
		inventory->currentIndex = WeaponInventory::kFistIndex;
	// Worked out afresh, because the weapon taken away may or may not have been the last one
	// besides the fists.
	inventory->hasWeapons = weaponmanager::ownsMoreThanFists(inventory) ? 1 : 0;
}

void WeaponManager::removeAllWeapons(WeaponInventory* inventory)
{
	if (inventory == nullptr)
		return;
	// Starting at index 2 leaves the fists unlocked, so the index set below still points to an
	// owned weapon.
	for (int index = weaponmanager::kFirstOwnable; index <= weaponmanager::kLastIndex; ++index)
		if (Weapon* weapon = inventory->weapons[index])
			weapon->lock();
	for (std::int32_t& counter : inventory->ammo)
		counter = 0;
	inventory->hasWeapons = 0;
	inventory->currentIndex = WeaponInventory::kFistIndex;
}

// Restores a saved clip size. A bad index, an empty slot or a negative value is logged and changes
// nothing, and false tells the caller so; 0 is accepted.
bool WeaponManager::setClipSize(int index, int value, WeaponInventory* inventory)
{
	if (inventory == nullptr)
		return false;
	if (!weaponmanager::isIndex(index) || inventory->weapons[index] == nullptr || value < 0)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "saved clip size %d of weapon %d refused", value, index);
		return false;
	}
	inventory->weapons[index]->setClipSize(value);
	return true;
}

// Follows the same checks as setClipSize. The value is not compared with the clip size, so the two
// can be restored in either order.
bool WeaponManager::setRoundsInClip(int index, int value, WeaponInventory* inventory)
{
	if (inventory == nullptr)
		return false;
	if (!weaponmanager::isIndex(index) || inventory->weapons[index] == nullptr || value < 0)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "saved rounds %d of weapon %d refused", value, index);
		return false;
	}
	inventory->weapons[index]->setRoundsInClip(value);
	return true;
}

// Restores a saved counter exactly, unlike setAmmo: a lower value is stored even under infinite
// ammunition, and a bad one is reported by returning false.
bool WeaponManager::setCounter(int ammoType, int value, WeaponInventory* inventory)
{
	if (inventory == nullptr)
		return false;
	// Counter 9 is never filled, so only 0 is a sound saved value for it.
	if (!weaponmanager::isAmmoType(ammoType) || value < 0 || (ammoType == weaponmanager::kUnfilledAmmo && value != 0))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "saved ammunition %d of counter %d refused", value, ammoType);
		return false;
	}
	inventory->ammo[ammoType] = value;
	return true;
}
