/*
 * Stores weapons by slot and ammo by weapon type. The inventory owns the weapons put into it and
 * deletes them when they are replaced, removed or left at destruction. The constructor fills the
 * fist slot and removeWeapon refuses to empty it, so it is the fallback when the held weapon goes.
 */
#include "Game/Weapon/WeaponInventory.h"

#include <string>

#include "Game/Weapon/Weapon.h"
#include "lumora/os/Printer.h"
#include "standin/CallRecorder.h"

namespace
{
bool inSlotRange(int slot)
{
	return slot >= WeaponInventory::kFirstSlot && slot < WeaponInventory::kSlotCount;
}
} // namespace

WeaponInventory::WeaponInventory()
{
	slots[kFistSlot] = new Weapon();
}

WeaponInventory::~WeaponInventory()
{
	for (Weapon*& weapon : slots)
	{
		delete weapon;
		weapon = nullptr;
	}
}

Weapon* WeaponInventory::getWeapon(int slot) const
{
	// Out-of-range slots read as empty, so selectWeapon needs a single null test for both.
	return inSlotRange(slot) ? slots[slot] : nullptr;
}

bool WeaponInventory::selectWeapon(int slot)
{
	if (getWeapon(slot) == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "weapons: slot %d holds no weapon; slot %d stays held", slot,
								  currentSlot);
		return false;
	}
	currentSlot = slot;
	return true;
}

bool WeaponInventory::addWeapon(int slot, Weapon* weapon)
{
	if (!inSlotRange(slot) || weapon == nullptr)
	{
		// On refusal the pointer is neither stored nor deleted, so it stays with the caller.
		lumora::os::Printer::logf(lumora::ELL_WARNING, "weapons: no weapon goes into slot %d", slot);
		return false;
	}
	// Adding the weapon a slot already holds must not delete it, or the slot would keep a dangling
	// pointer.
	if (slots[slot] != weapon)
		delete slots[slot];
	slots[slot] = weapon;
	return true;
}

void WeaponInventory::removeWeapon(int slot)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("WeaponInventory::removeWeapon", std::to_string(slot));
	if (!inSlotRange(slot) || slot == kFistSlot)
		return;
	delete slots[slot];
	slots[slot] = nullptr;
	// The held slot must not be left pointing at an empty one.
	if (currentSlot == slot)
		currentSlot = kFistSlot;
}

bool WeaponInventory::hasFirearm() const
{
	for (int slot = kFirstSlot; slot < kSlotCount; ++slot)
		if (slots[slot] != nullptr && slots[slot]->isFirearm())
			return true;
	return false;
}

std::int32_t WeaponInventory::getAmmo(int weaponType) const
{
	return inSlotRange(weaponType) ? ammo[weaponType] : 0;
}

void WeaponInventory::setAmmo(int weaponType, std::int32_t rounds)
{
	// Types share the slot range; other types are ignored, and a count of -3 is stored as 0.
	if (inSlotRange(weaponType))
		ammo[weaponType] = rounds < 0 ? 0 : rounds;
}

bool WeaponInventory::hasAmmoFor(const Weapon* weapon) const
{
	if (weapon == nullptr)
		return false;
	// With infinite ammo getType is not called, so nothing is recorded either.
	return infiniteAmmo || getAmmo(weapon->getType()) > 0;
}
