// Which weapon a character may use where, cycling through the owned ones, and putting the current
// one into the hands.
#include "Game/Weapon/WeaponManager.h"

#include "Game/Characters/Character.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponInventory.h"
#include "lumora/scene/ISceneNode.h"

namespace weaponmanagerhands
{
constexpr int kGunVehicleMetatype = 62;
constexpr int kMountedGunMetatype = 117;
constexpr int kRocketLauncherType = 11;
constexpr const char* kRightHand = "r_h_weapon-node";
constexpr const char* kLeftHand = "l_h_weapon-node";

// Looks the hand up by name in the character's model on each call; a null character, a missing
// model or an unknown name all end in null, so callers need a single check.
lumora::scene::ISceneNode* findHand(const Character* character, const char* name)
{
	lumora::scene::ISceneNode* model = character != nullptr ? character->getSceneNode() : nullptr;
	return model != nullptr ? model->getSceneNodeFromUID(name) : nullptr;
}
} // namespace weaponmanagerhands

// Vehicles of metatype 62 accept nothing but the weapon of metatype 117. In any other vehicle, and
// also when no vehicle is found, a weapon must be a one-handed firearm that is neither a pair nor
// thrown.
bool WeaponManager::canUseInVehicle(Character* character, const Weapon* weapon)
{
	if (weapon == nullptr)
		return false;
	const LevelObject* vehicle = character != nullptr ? character->getVehicle() : nullptr;
	if (vehicle != nullptr && vehicle->getMetatype() == weaponmanagerhands::kGunVehicleMetatype)
		return weapon->getMetatype() == weaponmanagerhands::kMountedGunMetatype;
	return weapon->isFirearm() && !weapon->isTwoHanded() && !weapon->isDualWield() && !weapon->isThrown();
}

bool WeaponManager::canUseNow(Character* character, const Weapon* weapon)
{
	if (weapon == nullptr)
		return false;
	// The vehicle limits apply only while seated; on foot every non-null weapon passes. Whether
	// the weapon is owned is not tested here.
	if (character != nullptr && character->isSeatedInVehicle())
		return canUseInVehicle(character, weapon);
	return true;
}

int WeaponManager::selectNextWeapon(Character* character, WeaponInventory* inventory, int step)
{
	if (inventory == nullptr)
		return WeaponInventory::kFistIndex;
	const int last = WeaponInventory::kWeaponCount - 1;
	// A current index outside the table is put back to the fists first, because it becomes both
	// the loop's start and an array subscript.
	if (inventory->currentIndex < WeaponInventory::kFistIndex || inventory->currentIndex > last)
		inventory->currentIndex = WeaponInventory::kFistIndex;
	const int start = inventory->currentIndex;
	const int delta = step < 0 ? -1 : 1;
	const bool seated = character != nullptr && character->isSeatedInVehicle();
	int index = start;
	// At most once round: either another weapon is taken or the search comes back to the start.
	for (int tries = 0; tries < last; ++tries)
	{
		// Steps wrap at both ends: +1 from the last index lands on the fists, and -1 from the
		// fists lands on the last index.
		index += delta;
		if (index > last)
			index = WeaponInventory::kFistIndex;
		else if (index < WeaponInventory::kFistIndex)
			index = last;
		if (index == start)
			break;
		const Weapon* weapon = inventory->weapons[index];
		if (weapon == nullptr || weapon->isLocked())
			continue;
		if (seated && !canUseInVehicle(character, weapon))
			continue;
		// Only the index changes here; the models in the hands stay as they are until equipCurrent
		// runs.
		inventory->currentIndex = index;
		break;
	}
	// Answers the weapon's type, or the bare index when that slot is empty.
	const Weapon* current = inventory->weapons[inventory->currentIndex];
	return current != nullptr ? current->getType() : inventory->currentIndex;
}

void WeaponManager::equipCurrent(Character* character, WeaponInventory* inventory)
{
	Weapon* weapon = getCurrentWeapon(inventory);
	if (weapon == nullptr)
		return;
	rightHandNode = attachToHand(character, weapon, false);
	// A launcher with exactly one round loaded gets a visible rocket, unless it already holds one.
	if (weapon->getType() == weaponmanagerhands::kRocketLauncherType && weapon->getRoundsInClip() == 1 &&
		weapon->getHeldRocket() == nullptr)
		weapon->attachRocket(inventory);
	// One-handed weapons return before the left-hand attach below, so a gun left over from a pair
	// has to be cleared here.
	if (!weapon->isDualWield())
		if (lumora::scene::ISceneNode* left = weaponmanagerhands::findHand(character, weaponmanagerhands::kLeftHand))
			left->removeAll();
	if (!weapon->isDualWield() && !weapon->isTwoHanded() && weapon->getType() != WeaponInventory::kFistIndex)
		return;
	// For two-handed weapons and fists this call yields null, so leftHandNode is reset; only a
	// pair puts a node there.
	leftHandNode = attachToHand(character, weapon, true);
}

lumora::scene::ISceneNode* WeaponManager::attachToHand(Character* character, Weapon* weapon, bool left)
{
	if (weapon == nullptr)
		return nullptr;
	lumora::scene::ISceneNode* attached =
		left ? (weapon->isDualWield() ? weapon->getLeftGunNode() : nullptr) : weapon->getSceneNode();
	lumora::scene::ISceneNode* hand =
		weaponmanagerhands::findHand(character, left ? weaponmanagerhands::kLeftHand : weaponmanagerhands::kRightHand);
	// Without a hand node nothing is moved, yet the caller still receives the weapon's node.
	if (hand == nullptr)
		return attached;
	const bool fists = weapon->getType() == WeaponInventory::kFistIndex;
	// A weapon without a model leaves the hand's contents alone, whereas fists go on and empty it.
	if (weapon->getSceneNode() == nullptr && !fists)
		return attached;
	// Keep the node alive while it leaves the hand it may already be in.
	if (attached != nullptr)
		attached->grab();
	hand->removeAll();
	if (!fists)
	{
		if (attached != nullptr)
			hand->addChild(attached);
		hand->setVisible(true);
		// Weapons are created hidden, so the model must be shown once it is in the hand.
		if (lumora::scene::ISceneNode* model = weapon->getSceneNode())
			model->setVisible(true);
	}
	// Balances the grab above; without it the node would keep one reference too many.
	if (attached != nullptr)
		attached->drop();
	return attached;
}
